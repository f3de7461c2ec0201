// A module with no code of its own: it exists to carry the generated .rc, so
// that the resource suite checks what windres makes of it independently of
// the plug-in.
