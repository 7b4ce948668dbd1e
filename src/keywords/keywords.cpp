// The keywords library: keyword files, tables, panel and sample lists.
