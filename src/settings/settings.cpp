// The settings library: the settings screen, users, sample data and deleting all data.
