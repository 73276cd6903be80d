// The round of the normal timed game: its texts, drawing, clock and scoring.
// No DOM here: the random source is passed in.
import { ROUND_SECONDS, tickSeconds } from '../../shared/game/clock';
import { drawAvoiding, type Random } from '../../shared/game/random';

export const POINTS_PER_TEXT = 10;

/** Served until the word list has loaded, and for good when it yields nothing. */
export const BUILTIN_TEXTS: readonly string[] = [
  'က ခ ဂ ဃ င စ ဆ ဈ ည တ ထ ဒ ဓ န ပ ဖ ဗ ဘ မ ယ ရ လ ဝ သ ဟ အ',
  '၁ ၂ ၃ ၄ ၅ ၆ ၇ ၈ ၉ ၀',
  'ေ ိ ီ ု ူ ါ ာ ဲ ့ ံ း ျ ြ ှ ွ ် ္',
  'ကေါ ခါ ဂိ ဃီ ငု စူ ဆာ တဲ နံ ပ့ ဖး မြ လျ သှ ဟွ',
  'ကို ခါး ဘာ မေး နာ တူ ပြီး ရေ လို သာ ဟုတ် ကဲ့ အို',
];

/** A random text other than `exclude` (unless the list holds only one); "" from an empty list. */
export function drawText(texts: readonly string[], exclude: string | null, random: Random): string {
  return drawAvoiding(texts, (text) => text === exclude, random) ?? '';
}

export interface RoundState {
  running: boolean;
  timeLeft: number;
  score: number;
  completed: number;
  texts: readonly string[];
  currentText: string;
}

export const INITIAL_ROUND: RoundState = Object.freeze({
  running: false,
  timeLeft: ROUND_SECONDS,
  score: 0,
  completed: 0,
  texts: BUILTIN_TEXTS,
  currentText: BUILTIN_TEXTS[0],
});

/** The round is over and its figures stay on show. */
export function isFinished(round: RoundState): boolean {
  return round.timeLeft === 0 && !round.running;
}

/** Start, Play Again and a restart during a round are the same reset. */
export function startRound(round: RoundState, random: Random): RoundState {
  return {
    ...round,
    running: true,
    score: 0,
    completed: 0,
    timeLeft: ROUND_SECONDS,
    currentText: drawText(round.texts, null, random),
  };
}

/** One clock tick: the tick that finds 1 s or less left ends the round. */
export function tickRound(round: RoundState): RoundState {
  if (!round.running) return round;
  const { timeLeft, ended } = tickSeconds(round.timeLeft);
  return { ...round, timeLeft, running: !ended };
}

/** A text was completed: points and a different text, only while the round runs. */
export function completeText(round: RoundState, random: Random): RoundState {
  if (!round.running) return round;
  return {
    ...round,
    score: round.score + POINTS_PER_TEXT,
    completed: round.completed + 1,
    currentText: drawText(round.texts, round.currentText, random),
  };
}

/** The loaded list replaces the built-in one when it holds any text; the first becomes current. */
export function applyTexts(round: RoundState, texts: readonly string[]): RoundState {
  if (texts.length === 0) return round;
  return { ...round, texts, currentText: texts[0] };
}

export type StatusTone = 'running' | 'finished' | 'idle';

/** The status line above the typing area. */
export function statusOf(round: RoundState): { tone: StatusTone; text: string } {
  if (round.running) return { tone: 'running', text: 'Type the highlighted text as fast as possible.' };
  if (round.timeLeft === 0) return { tone: 'finished', text: 'Round finished! Check your results above.' };
  return { tone: 'idle', text: 'Press Start Game to begin a 60-second challenge.' };
}
