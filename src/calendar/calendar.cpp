// The calendar library: holidays, the month calendar and the closing-day period.
