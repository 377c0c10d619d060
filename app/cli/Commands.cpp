// Command line of the threadline executable (filled in below).
