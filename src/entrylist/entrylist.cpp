// The entry list library: the list of every entry of the current user and its search.
