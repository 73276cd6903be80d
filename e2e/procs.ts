// Process look-ups through /proc, for memory figures and start times.

import { readFileSync, readdirSync } from 'node:fs';

/** The command name of a process; "" once it has gone (it may go between a listing and this read). */
export function comm(pid: number): string {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return '';
  }
}

function stat(pid: number): string[] {
  // The command name may hold spaces; the fields after it are plain.
  return readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
}

/** Whether a process still runs: a zombie has ended and waits only for its parent to reap it. */
export function alive(pid: number): boolean {
  try {
    return stat(pid)[0] !== 'Z';
  } catch {
    return false;
  }
}

/** The direct children of a process. */
export function children(pid: number): number[] {
  return readdirSync('/proc')
    .filter((d) => /^\d+$/.test(d))
    .map(Number)
    .filter((p) => {
      try {
        return Number(stat(p)[1]) === pid;
      } catch {
        return false;
      }
    });
}

/** Resident memory in KiB. */
export function rssKiB(pid: number): number {
  const m = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
  return m ? Number(m[1]) : 0;
}

/** When a process started, in epoch milliseconds (to the kernel's 10 ms clock tick). */
export function processStart(pid: number): number {
  const ticks = Number(stat(pid)[19]);
  const uptime = Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]);
  return Date.now() - uptime * 1000 + ticks * 10;
}

/** The program started by a WebDriver session's driver, and its web processes. */
export function programProcesses(driverPid: number): { host?: number; web: number[] } {
  const host = children(driverPid).find((p) => comm(p).startsWith('velmora') || comm(p).startsWith('org.velmora'));
  return { host, web: host ? children(host).filter((p) => comm(p).startsWith('WebKitWebProces')) : [] };
}
