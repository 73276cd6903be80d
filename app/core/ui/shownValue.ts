// Preact reads a text node's old value of 0 as "no value" and writes the node again on
// every render; the engine then lays it out and repaints it although nothing changed.
// Figures redrawn on every key are therefore handed to it as strings.
export function shownValue<T>(value: T): Exclude<T, number> | string {
  return typeof value === 'number' ? String(value) : (value as Exclude<T, number>);
}
