/* Acts on the program's top-level window as a user would, for the end-to-end tests.
 *   x11-window close TITLE           asks the window to close, as a window manager's close button does
 *   x11-window keys TITLE KEYSYM...  focuses the window and presses the keys together through XTEST
 *   x11-window codes TITLE KEYCODE... the same by X key code: a physical key, whatever the layout makes of it
 *   x11-window type TITLE KEYSYM...  focuses the window and presses the keys one after another
 *   x11-window text TITLE TEXT       focuses the window and types the ASCII text, with Shift where needed
 *   x11-window full-screen-manager   plays the window manager's part for full screen only, until killed
 *   x11-window shown TITLE           exits 0 when a window with that title is on the screen now, 1 when none is
 *   x11-window wheel TITLE up|down   turns the mouse wheel one notch over the window's middle with Control held
 * Exits 1 when no window has that title. */
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The viewable window with that title: GTK also names an unmapped leader window after it. */
static Window find_window(Display* d, Window w, const char* title) {
  char* name = NULL;
  Window found = 0;
  if (XFetchName(d, w, &name) && name) {
    XWindowAttributes attributes;
    if (strcmp(name, title) == 0 && XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable)
      found = w;
    XFree(name);
  }
  Window root, parent, *children = NULL;
  unsigned int n = 0;
  if (!found && XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; i++) found = find_window(d, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

static void close_window(Display* d, Window w) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
}

/* Presses the keys in order and releases them in reverse, as fingers do for a chord; or one
 * after another, with time for menus to open in between. */
static void press_codes(Display* d, Window w, int count, const KeyCode* codes, int together) {
  XRaiseWindow(d, w);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  usleep(100000);
  if (together) {
    for (int i = 0; i < count; i++) XTestFakeKeyEvent(d, codes[i], True, CurrentTime);
    for (int i = count - 1; i >= 0; i--) XTestFakeKeyEvent(d, codes[i], False, CurrentTime);
    return;
  }
  for (int i = 0; i < count; i++) {
    XTestFakeKeyEvent(d, codes[i], True, CurrentTime);
    XTestFakeKeyEvent(d, codes[i], False, CurrentTime);
    XSync(d, False);
    usleep(300000);
  }
}

/* A key code from a keysym name under the current layout, or from a number; 0 when neither. */
static KeyCode resolve(Display* d, const char* name, int by_code) {
  if (!by_code) return XKeysymToKeycode(d, XStringToKeysym(name));
  char* end = NULL;
  long number = strtol(name, &end, 10);
  return end != name && *end == '\0' && number >= 8 && number <= 255 ? (KeyCode)number : 0;
}

static int press_keys(Display* d, Window w, int count, char** names, int by_code, int together) {
  /* Enough for a walk through the menus from the keyboard. */
  KeyCode codes[32];
  if (count > 32) return 2;
  for (int i = 0; i < count; i++) {
    if (!(codes[i] = resolve(d, names[i], by_code))) {
      fprintf(stderr, "x11-window: unknown key %s\n", names[i]);
      return 2;
    }
  }
  press_codes(d, w, count, codes, together);
  return 0;
}

/* Printable ASCII keysyms equal their characters; Shift where the key's plain level is another. */
static int type_text(Display* d, Window w, const char* text) {
  KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
  XRaiseWindow(d, w);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  usleep(100000);
  for (const char* c = text; *c; c++) {
    KeySym sym = (KeySym)(unsigned char)*c;
    KeyCode code = XKeysymToKeycode(d, sym);
    if (*c < 0x20 || *c > 0x7e || !code) {
      fprintf(stderr, "x11-window: cannot type %c\n", *c);
      return 2;
    }
    int shifted = XkbKeycodeToKeysym(d, code, 0, 0) != sym;
    if (shifted) XTestFakeKeyEvent(d, shift, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(d, shift, False, CurrentTime);
    XSync(d, False);
    usleep(10000);
  }
  return 0;
}

/* Answers _NET_WM_STATE requests for full screen as a window manager would: sets the window's
 * state and sizes it to the screen, or back. Prints "ready" once it listens. */
static int manage_full_screen(Display* d) {
  Window root = DefaultRootWindow(d);
  Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  Atom supported[2] = {state, full};
  XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  (unsigned char*)supported, 2);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  printf("ready\n");
  fflush(stdout);
  XWindowAttributes saved;
  int is_full = 0;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != ClientMessage || e.xclient.message_type != state) continue;
    if ((Atom)e.xclient.data.l[1] != full && (Atom)e.xclient.data.l[2] != full) continue;
    long action = e.xclient.data.l[0]; /* 0 remove, 1 add, 2 toggle */
    int want = action == 2 ? !is_full : action == 1;
    Window w = e.xclient.window;
    if (want && !is_full) {
      XGetWindowAttributes(d, w, &saved);
      XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, (unsigned char*)&full, 1);
      XMoveResizeWindow(d, w, 0, 0, (unsigned)DisplayWidth(d, DefaultScreen(d)),
                        (unsigned)DisplayHeight(d, DefaultScreen(d)));
    } else if (!want && is_full) {
      XDeleteProperty(d, w, state);
      XMoveResizeWindow(d, w, saved.x, saved.y, (unsigned)saved.width, (unsigned)saved.height);
    }
    is_full = want;
    XSync(d, False);
  }
  return 0;
}

/* One notch of the wheel (button 4 up, 5 down) with Control held, the pointer over the window. */
static int control_wheel(Display* d, Window w, const char* direction) {
  unsigned int button = strcmp(direction, "up") == 0 ? 4 : strcmp(direction, "down") == 0 ? 5 : 0;
  KeyCode control = XKeysymToKeycode(d, XK_Control_L);
  XWindowAttributes a;
  Window child;
  int x, y;
  if (!button || !control || !XGetWindowAttributes(d, w, &a)) return 2;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), a.width / 2, a.height / 2, &x, &y, &child);
  XRaiseWindow(d, w);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XSync(d, False);
  usleep(100000);
  XTestFakeKeyEvent(d, control, True, CurrentTime);
  XTestFakeButtonEvent(d, button, True, CurrentTime);
  XTestFakeButtonEvent(d, button, False, CurrentTime);
  XTestFakeKeyEvent(d, control, False, CurrentTime);
  XSync(d, False);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "full-screen-manager") == 0) {
    Display* d = XOpenDisplay(NULL);
    return d ? manage_full_screen(d) : 2;
  }
  int closing = argc >= 3 && strcmp(argv[1], "close") == 0;
  int by_code = argc >= 3 && strcmp(argv[1], "codes") == 0;
  int typing = argc >= 3 && strcmp(argv[1], "type") == 0;
  int text = argc == 4 && strcmp(argv[1], "text") == 0;
  int shown = argc == 3 && strcmp(argv[1], "shown") == 0;
  int wheel = argc == 4 && strcmp(argv[1], "wheel") == 0;
  if (!closing && !by_code && !typing && !text && !shown && !wheel && (argc < 3 || strcmp(argv[1], "keys") != 0)) {
    fprintf(
        stderr,
        "usage: x11-window close TITLE | x11-window keys|type TITLE KEYSYM... | x11-window codes TITLE KEYCODE... | "
        "x11-window text TITLE TEXT | x11-window shown TITLE | x11-window wheel TITLE up|down\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "x11-window: cannot open display\n");
    return 2;
  }
  /* The window may be named a moment before it is mapped: look for up to five seconds. */
  Window w = find_window(d, DefaultRootWindow(d), argv[2]);
  for (int tries = 0; tries < 50 && !shown && !w; tries++) {
    usleep(100000);
    w = find_window(d, DefaultRootWindow(d), argv[2]);
  }
  int status = 1;
  if (w && shown)
    status = 0;
  else if (w) {
    status = 0;
    if (closing)
      close_window(d, w);
    else if (text)
      status = type_text(d, w, argv[3]);
    else if (wheel)
      status = control_wheel(d, w, argv[3]);
    else
      status = press_keys(d, w, argc - 3, argv + 3, by_code, !typing);
  }
  XSync(d, False);
  XCloseDisplay(d);
  return status;
}
