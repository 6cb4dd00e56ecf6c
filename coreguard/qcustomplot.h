// Found first on the core library's include path only: the core computes, and a widget, a
// printer or a plot belongs to the window above it (ampwright_lib).
#error "ampwright_core cannot include a widget, print or plot header: move this code to the window"
