// The registration library: the registration screen, its checks and the save of an entry.
