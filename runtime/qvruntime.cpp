// The shared runtime library is made of the area libraries linked whole.
