/* Asks every top-level window with the given title to close, as a window manager's
 * close button does (WM_DELETE_WINDOW). Exits 1 when no such window exists.
 *   x11-close-window TITLE */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

static int close_matching(Display* d, Window w, const char* title, Atom protocols, Atom del) {
  int found = 0;
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) {
    if (strcmp(name, title) == 0) {
      XEvent e;
      memset(&e, 0, sizeof e);
      e.xclient.type = ClientMessage;
      e.xclient.window = w;
      e.xclient.message_type = protocols;
      e.xclient.format = 32;
      e.xclient.data.l[0] = (long)del;
      e.xclient.data.l[1] = CurrentTime;
      XSendEvent(d, w, False, NoEventMask, &e);
      found = 1;
    }
    XFree(name);
  }
  Window root, parent, *children = NULL;
  unsigned int n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; i++) found |= close_matching(d, children[i], title, protocols, del);
    if (children) XFree(children);
  }
  return found;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: x11-close-window TITLE\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "x11-close-window: cannot open display\n");
    return 2;
  }
  const int found = close_matching(d, DefaultRootWindow(d), argv[1], XInternAtom(d, "WM_PROTOCOLS", False),
                                   XInternAtom(d, "WM_DELETE_WINDOW", False));
  XSync(d, False);
  XCloseDisplay(d);
  return found ? 0 : 1;
}
