/* Acts on the program's top-level window as a user would, for the end-to-end tests.
 *   x11-window close TITLE          asks the window to close, as a window manager's close button does
 *   x11-window keys TITLE KEYSYM... focuses the window and presses the keys together through XTEST
 *   x11-window press TITLE CHORD... focuses the window once, then presses each chord in turn
 *                                   (a chord is KEYSYM or KEYSYM+KEYSYM..., e.g. F10, Control_L+l)
 *   x11-window type TITLE TEXT      focuses the window and types the ASCII text, with Shift where needed
 * Exits 1 when no window has that title. */
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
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

static void focus(Display* d, Window w) {
  XRaiseWindow(d, w);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  usleep(100000);
}

/* Presses the keys together, releasing them in reverse order. */
static int chord(Display* d, int count, char** names) {
  KeyCode codes[8];
  if (count > 8) return 2;
  for (int i = 0; i < count; i++) {
    KeySym sym = XStringToKeysym(names[i]);
    if (sym == NoSymbol || !(codes[i] = XKeysymToKeycode(d, sym))) {
      fprintf(stderr, "x11-window: unknown key %s\n", names[i]);
      return 2;
    }
  }
  for (int i = 0; i < count; i++) XTestFakeKeyEvent(d, codes[i], True, CurrentTime);
  for (int i = count - 1; i >= 0; i--) XTestFakeKeyEvent(d, codes[i], False, CurrentTime);
  XSync(d, False);
  return 0;
}

static int press_keys(Display* d, Window w, int count, char** names) {
  focus(d, w);
  return chord(d, count, names);
}

/* Each argument a chord "A+B"; a pause after each lets menus and dialogs open. */
static int press_chords(Display* d, Window w, int count, char** chords) {
  focus(d, w);
  for (int i = 0; i < count; i++) {
    char buffer[128];
    char* names[8];
    int n = 0;
    snprintf(buffer, sizeof buffer, "%s", chords[i]);
    for (char* name = strtok(buffer, "+"); name && n < 8; name = strtok(NULL, "+")) names[n++] = name;
    int status = chord(d, n, names);
    if (status) return status;
    usleep(250000);
  }
  return 0;
}

/* Printable ASCII keysyms equal their characters; Shift where the key's plain level is another. */
static int type_text(Display* d, Window w, const char* text) {
  KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
  focus(d, w);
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

int main(int argc, char** argv) {
  const char* verb = argc >= 3 ? argv[1] : "";
  if (strcmp(verb, "close") != 0 && strcmp(verb, "keys") != 0 && strcmp(verb, "press") != 0 &&
      !(strcmp(verb, "type") == 0 && argc == 4)) {
    fprintf(stderr, "usage: x11-window close TITLE | keys TITLE KEYSYM... | press TITLE CHORD... | type TITLE TEXT\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "x11-window: cannot open display\n");
    return 2;
  }
  /* The window may be named a moment before it is mapped: look for up to five seconds. */
  Window w = 0;
  for (int tries = 0; tries < 50 && !(w = find_window(d, DefaultRootWindow(d), argv[2])); tries++) usleep(100000);
  int status = 1;
  if (w) {
    status = 0;
    if (strcmp(verb, "close") == 0)
      close_window(d, w);
    else if (strcmp(verb, "keys") == 0)
      status = press_keys(d, w, argc - 3, argv + 3);
    else if (strcmp(verb, "press") == 0)
      status = press_chords(d, w, argc - 3, argv + 3);
    else
      status = type_text(d, w, argv[3]);
  }
  XSync(d, False);
  XCloseDisplay(d);
  return status;
}
