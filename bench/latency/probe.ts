// The in-page half of the latency benchmark: installed into a loaded page through WebDriver,
// it times every key from its event to the frame that shows the key's change.
//
// How "painted" is observed. In this program under Xvfb the web view runs without
// accelerated compositing: the web process runs each rendering update (frame callbacks,
// style, layout and the paint of the damaged area into its bitmap) as one task on its main
// thread, then hands the bitmap to the UI process. A frame callback of ours marks the start
// of each rendering update, and a message posted from it runs as the next task, after that
// paint: that is a frame's end. (Checked against the X server: with a watcher of the
// window's damage events, the window's pixels changed a further 5 to 9 ms after that task,
// the same for a trivial change and for a 130 ms repaint of a blurred shadow; that last
// step is the UI process drawing on its next refresh, the same for every page.)
//
// Which frame shows the key's change. A page may answer a key in its handler (and the
// render that follows in a microtask), or a moment later: an effect that runs after the
// next frame (how the lesson page reports its progress), a zero-delay timeout. So every
// callback the page schedules is tagged with where it was scheduled, and DOM changes made
// while a key's handlers or the callbacks they scheduled run count as that key's. Changes
// made by frame loops, clocks, timers with a delay (a short visual state that ends later)
// and layout observers are the page's own motion, not the key's answer. The key has been
// answered at the end of the first frame that starts after its last change, once none of
// its callbacks is pending and one more frame has passed without a change.
//
// Two frames per key. A page may draw the typed character in the key's frame and the rest
// (the next lit key, the figures) in the frame after, so that each frame repaints a small box.
// Changes inside the page's typed-character place (`typed`) give the frame that shows the
// character; all changes give the frame that shows everything.
//
// The function below runs in the page, so it refers to nothing outside itself.

export interface ProbeOptions {
  /** The reference: the page never sees the keys; each one changes one small text node. */
  trivial: boolean;
  /** A selector present while a game is in play; frames are recorded only then. */
  playing: string | null;
  /**
   * Where the page shows the typed character (the text, its marks, the field): a change
   * inside it is the key's first answer. Without it, or for a key that changes nothing there,
   * the typed character's frame is the frame that shows everything.
   */
  typed: string | null;
}

export interface KeySample {
  key: string;
  /** Key event to the start of its dispatch (time spent queued behind other work). */
  wait: number;
  /** Key event to the end of the page's handlers and the render they caused. */
  handled: number;
  /** Key event to the start of the first frame after it: the wait for the engine's next frame. */
  frameStart: number;
  /** Key event to the end of the first frame after it (what earlier benchmarks measured). */
  firstFrame: number;
  /** Key event to the end of the frame that shows the key's last change where the typed character shows. */
  typed: number;
  /** Key event to the end of the frame that shows the key's last change: everything it changed. */
  painted: number;
  /** Frames from the key to that frame: 1 when the first frame after the key shows it all. */
  frames: number;
  /** False when the key changed nothing on the page. */
  changed: boolean;
  /** The elements the key changed only after its first frame had started. */
  late: string[];
  /** True when the next key came, or a second passed, before the change had settled. */
  cut: boolean;
}

export interface ProbeApi {
  /** Kept here so that it lives as long as the page. */
  channel: MessageChannel;
  /** Resolves once no key is being measured. */
  idle(): Promise<void>;
  /** Records frame times for `ms` from now (while the game is in play). */
  recordFrames(ms: number): void;
  /** Frame start times, negated where the game was not in play. */
  frameTimes(): number[];
  /** The samples so far, emptied. */
  takeSamples(): KeySample[];
}

export function installProbe(options: ProbeOptions): void {
  interface Frame {
    seq: number;
    start: number;
    end: number;
  }
  interface Key {
    key: string;
    t0: number;
    start: number;
    handled: number;
    lastChange: number;
    /** The same for changes where the typed character shows; 0 while none. */
    typedChange: number;
    pending: number;
    frames: Frame[];
    late: Set<string>;
  }
  const w = window as unknown as { __latency?: ProbeApi };
  if (w.__latency) return;

  const MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'CapsLock', 'AltGraph']);
  const SETTLE_LIMIT_MS = 1000;
  const now = () => performance.now();
  const native = {
    raf: window.requestAnimationFrame.bind(window),
    caf: window.cancelAnimationFrame.bind(window),
    setTimeout: window.setTimeout.bind(window),
    clearTimeout: window.clearTimeout.bind(window),
    setInterval: window.setInterval.bind(window),
  };

  let seq = 0;
  let current: Key | null = null;
  /** The key whose handlers, or callbacks scheduled by them, are running now. */
  let running: Key | null = null;
  let inFrameCallback = false;
  let frameStartSeq = 0;
  let chainOn = false;
  let recordUntil = -1;
  const samples: KeySample[] = [];
  const frameTimes: number[] = [];
  let waiters: (() => void)[] = [];

  const describe = (node: Node) => {
    const el = node instanceof Element ? node : node.parentElement;
    if (!el) return '?';
    const classes = [...el.classList].slice(0, 2).join('.');
    return el.tagName.toLowerCase() + (classes ? `.${classes}` : '');
  };
  const inTyped = (node: Node) => {
    if (!options.typed) return false;
    const el = node instanceof Element ? node : node.parentElement;
    return el?.closest(options.typed) != null;
  };
  /** Nodes changed by `by`'s handlers or callbacks. */
  const changedNodes = (nodes: readonly Node[], by: Key | null, withinFrame: boolean) => {
    if (nodes.length === 0 || by === null || by !== current) return;
    // A change made in a frame callback is drawn by that same frame.
    by.lastChange = withinFrame ? frameStartSeq - 0.5 : ++seq;
    if (nodes.some(inTyped)) by.typedChange = by.lastChange;
    if (by.frames.length > 0 && !withinFrame) nodes.forEach((node) => by.late.add(describe(node)));
  };
  const changed = (records: MutationRecord[], by: Key | null, withinFrame: boolean) =>
    changedNodes(
      records.map((r) => r.target),
      by,
      withinFrame,
    );
  const observer = new MutationObserver((records) => changed(records, running, inFrameCallback));
  observer.observe(document.documentElement, { subtree: true, childList: true, attributes: true, characterData: true });
  // Nor does a field's value set by the page.
  for (const proto of [HTMLInputElement.prototype, HTMLTextAreaElement.prototype]) {
    const field = Object.getOwnPropertyDescriptor(proto, 'value')!;
    Object.defineProperty(proto, 'value', {
      ...field,
      set(this: HTMLInputElement | HTMLTextAreaElement, value: string) {
        if (value !== field.get!.call(this)) changedNodes([this], running, inFrameCallback);
        field.set!.call(this, value);
      },
    });
  }
  // Text coloured by highlights changes no node: a range put in or taken out changes its text.
  if (typeof Highlight === 'function') {
    for (const method of ['add', 'delete'] as const) {
      const original = Object.getOwnPropertyDescriptor(Highlight.prototype, method)!.value as (
        this: Highlight,
        range: AbstractRange,
      ) => unknown;
      Object.defineProperty(Highlight.prototype, method, {
        configurable: true,
        writable: true,
        value(this: Highlight, range: AbstractRange) {
          changedNodes([range.startContainer], running, inFrameCallback);
          return original.call(this, range);
        },
      });
    }
  }

  /** Runs a page callback as `origin`'s; its changes and the microtasks it queued are settled after it. */
  const runAs = (origin: Key | null, withinFrame: boolean, body: () => void) => {
    running = origin;
    inFrameCallback = withinFrame;
    try {
      body();
    } finally {
      queueMicrotask(() => {
        changed(observer.takeRecords(), origin, withinFrame);
        running = null;
        inFrameCallback = false;
      });
    }
  };

  const finish = (key: Key, cut: boolean) => {
    const shown = key.frames.find((f) => f.seq > key.lastChange);
    const typedShown = key.typedChange ? key.frames.find((f) => f.seq > key.typedChange) : shown;
    const firstEnd = key.frames[0]?.end ?? 0;
    samples.push({
      key: key.key,
      wait: key.start - key.t0,
      handled: (key.handled || now()) - key.t0,
      frameStart: (key.frames[0]?.start ?? now()) - key.t0,
      firstFrame: (firstEnd || now()) - key.t0,
      typed: (typedShown?.end || now()) - key.t0,
      painted: (shown?.end || now()) - key.t0,
      frames: shown ? key.frames.indexOf(shown) + 1 : key.frames.length + 1,
      changed: key.lastChange > 0,
      late: [...key.late],
      cut,
    });
    current = null;
    const ready = waiters;
    waiters = [];
    ready.forEach((resolve) => resolve());
  };

  const settleCheck = (key: Key) => {
    if (key !== current) return;
    if (now() - key.t0 > SETTLE_LIMIT_MS) return finish(key, true);
    if (key.pending > 0) return;
    const at = key.frames.findIndex((f) => f.seq > key.lastChange);
    if (at < 0 || !key.frames[at].end) return;
    if (key.frames.slice(at + 1).some((f) => f.end > 0)) finish(key, false);
  };

  // One channel for all, kept by the probe: a port made per message may be collected with its
  // message undelivered.
  const tasks: (() => void)[] = [];
  const channel = new MessageChannel();
  channel.port1.onmessage = () => tasks.shift()?.();
  /** Runs `body` in a task of its own, after the current one (and after a frame's paint). */
  const nextTask = (body: () => void) => {
    tasks.push(body);
    channel.port2.postMessage(null);
  };

  const frame = (time: number) => {
    if (current && now() - current.t0 > SETTLE_LIMIT_MS) finish(current, true);
    const key = current;
    const recording = now() < recordUntil;
    if (recording) frameTimes.push(options.playing && !document.querySelector(options.playing) ? -time : time);
    if (!key && !recording) {
      chainOn = false;
      return;
    }
    native.raf(frame);
    if (!key) return;
    if (!key.handled) key.handled = now();
    const f: Frame = { seq: ++seq, start: now(), end: 0 };
    frameStartSeq = f.seq;
    key.frames.push(f);
    nextTask(() => {
      f.end = now();
      settleCheck(key);
    });
  };
  const startChain = () => {
    if (chainOn) return;
    chainOn = true;
    native.raf(frame);
  };

  // Callbacks inherit the key they were scheduled for, and so does a frame callback that the
  // key's own frame callback schedules (what is drawn in the frame after); frame callbacks
  // scheduled deeper (a frame loop), delayed timeouts and intervals belong to the page.
  const rafOrigins = new Map<number, Key>();
  /** 1 in a frame callback scheduled by a key's handler or its timeouts, 2 one deeper. */
  let frameDepth = 0;
  window.requestAnimationFrame = (callback) => {
    const depth = inFrameCallback ? frameDepth + 1 : 1;
    const origin = depth <= 2 ? running : null;
    const id = native.raf((time) => {
      rafOrigins.delete(id);
      if (origin) origin.pending--;
      frameDepth = depth;
      runAs(origin, true, () => callback(time));
      if (origin) settleCheck(origin);
    });
    if (origin) {
      origin.pending++;
      rafOrigins.set(id, origin);
    }
    return id;
  };
  window.cancelAnimationFrame = (id) => {
    const origin = rafOrigins.get(id);
    if (origin) origin.pending--;
    rafOrigins.delete(id);
    native.caf(id);
  };
  type Callback = (...args: unknown[]) => void;
  const callable = (handler: TimerHandler): Callback =>
    typeof handler === 'function' ? (handler as Callback) : () => undefined;
  const timeoutOrigins = new Map<unknown, Key>();
  window.setTimeout = ((handler: TimerHandler, delay?: number, ...args: unknown[]) => {
    const callback = callable(handler);
    const origin = (delay ?? 0) <= 0 ? running : null;
    const id = native.setTimeout(() => {
      timeoutOrigins.delete(id);
      if (origin) origin.pending--;
      runAs(origin, false, () => callback(...args));
      if (origin) settleCheck(origin);
    }, delay);
    if (origin) {
      origin.pending++;
      timeoutOrigins.set(id, origin);
    }
    return id;
  }) as typeof window.setTimeout;
  window.clearTimeout = (id) => {
    const origin = timeoutOrigins.get(id);
    if (origin) origin.pending--;
    timeoutOrigins.delete(id);
    native.clearTimeout(id);
  };
  window.setInterval = ((handler: TimerHandler, delay?: number, ...args: unknown[]) => {
    const callback = callable(handler);
    return native.setInterval(() => runAs(null, false, () => callback(...args)), delay);
  }) as typeof window.setInterval;

  let sink: HTMLElement | null = null;
  if (options.trivial) {
    sink = document.createElement('div');
    sink.style.cssText = 'position:fixed;left:4px;bottom:4px;font-size:10px;z-index:99';
    document.body.appendChild(sink);
  }

  // The key's handlers run between our capture listener and a listener kept last in the
  // window's bubble list; the render they cause runs in microtasks before the latter's.
  const endDispatch = (key: Key | null, isDown: boolean) => {
    changed(observer.takeRecords(), key, false);
    if (isDown && key && !key.handled) key.handled = now();
    running = null;
  };
  const onBubbleDown = () => {
    const key = running;
    queueMicrotask(() => endDispatch(key, true));
  };
  const onBubbleUp = () => {
    const key = running;
    queueMicrotask(() => endDispatch(key, false));
  };
  const afterDispatch = (key: Key | null, isDown: boolean) => {
    // Where a handler stopped propagation, the next task ends the dispatch instead.
    nextTask(() => {
      if (running === key) endDispatch(key, isDown);
    });
  };

  window.addEventListener(
    'keydown',
    (event) => {
      if (MODIFIERS.has(event.key)) return;
      if (current) finish(current, true);
      const key: Key = {
        key: event.key,
        t0: event.timeStamp,
        start: now(),
        handled: 0,
        lastChange: 0,
        typedChange: 0,
        pending: 0,
        frames: [],
        late: new Set(),
      };
      current = key;
      running = key;
      inFrameCallback = false;
      startChain();
      if (sink) {
        event.stopImmediatePropagation();
        event.preventDefault();
        sink.textContent = event.key;
        queueMicrotask(() => endDispatch(key, true));
        return;
      }
      window.removeEventListener('keydown', onBubbleDown);
      window.addEventListener('keydown', onBubbleDown);
      afterDispatch(key, true);
    },
    true,
  );
  window.addEventListener(
    'keyup',
    (event) => {
      if (sink) {
        event.stopImmediatePropagation();
        return;
      }
      // A modifier's release answers itself (Shift's legends going back), not the key typed under it.
      running = MODIFIERS.has(event.key) ? null : current;
      inFrameCallback = false;
      window.removeEventListener('keyup', onBubbleUp);
      window.addEventListener('keyup', onBubbleUp);
      afterDispatch(running, false);
    },
    true,
  );

  w.__latency = {
    channel,
    idle: () => (current ? new Promise<void>((resolve) => waiters.push(resolve)) : Promise.resolve()),
    recordFrames(ms: number) {
      frameTimes.length = 0;
      recordUntil = now() + ms;
      startChain();
    },
    frameTimes: () => frameTimes.slice(),
    takeSamples: () => samples.splice(0),
  };
}
