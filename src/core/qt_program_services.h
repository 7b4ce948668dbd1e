#pragma once

#include "core/shared_state.h"

// The real platform services, for the running program.
Services MakeQtServices();
