#pragma once

class SharedState;

// Sizes of the built-in sample lists; row n of a list becomes record n of its file.
inline constexpr int kSampleClassCount = 55;
inline constexpr int kSampleProjectCount = 20;
inline constexpr int kSampleDestinationCount = 20;
inline constexpr int kSampleWorkFormCount = 15;

// Fills SampleClassList (rows 1 .. 55), SampleProjectList and SampleDestinationList (1 .. 20)
// and replaces WorkFormNames 1 .. 15 with the sample work forms, leaving its other entries.
// The texts are kept exactly as written here, not normalised.
void SetSampleKeywords(SharedState& state);
