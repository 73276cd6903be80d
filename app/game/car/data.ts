// Constant tables of the racing car game.

export type RaceDifficulty = 'beginner' | 'easy' | 'medium' | 'hard';
export type RacePools = Readonly<Record<RaceDifficulty, readonly string[]>>;

export interface RaceLevel {
  readonly label: string;
  readonly emoji: string;
  readonly description: string;
  /** Suffix of the `race-diff-btn-<color>` class. */
  readonly color: 'emerald' | 'blue' | 'amber' | 'rose';
  /** Seconds. */
  readonly timeLimit: number;
  /** Percent of the track per correct key. */
  readonly playerGain: number;
  /** Percent of the track per AI tick, plus up to `aiVariance` more. */
  readonly aiSpeed: number;
  readonly aiVariance: number;
  /** Percent of the track lost per wrong key. */
  readonly wrongPenalty: number;
}

export const RACE_DIFFICULTIES: Readonly<Record<RaceDifficulty, RaceLevel>> = {
  beginner: {
    label: 'Beginner',
    emoji: '\u{1F423}',
    description: 'Single characters, slower AI opponent',
    color: 'emerald',
    timeLimit: 75,
    playerGain: 10,
    aiSpeed: 0.22,
    aiVariance: 0.18,
    wrongPenalty: 0,
  },
  easy: {
    label: 'Easy',
    emoji: '\u{1F699}',
    description: 'Short combos, balanced racing',
    color: 'blue',
    timeLimit: 70,
    playerGain: 9,
    aiSpeed: 0.32,
    aiVariance: 0.22,
    wrongPenalty: 1.5,
  },
  medium: {
    label: 'Medium',
    emoji: '\u{1F3CE}\u{FE0F}',
    description: 'Complex graphemes, faster AI',
    color: 'amber',
    timeLimit: 62,
    playerGain: 8,
    aiSpeed: 0.42,
    aiVariance: 0.28,
    wrongPenalty: 2.5,
  },
  hard: {
    label: 'Hard',
    emoji: '\u{1F680}',
    description: 'Expert patterns, relentless AI',
    color: 'rose',
    timeLimit: 55,
    playerGain: 7,
    aiSpeed: 0.52,
    aiVariance: 0.34,
    wrongPenalty: 3.5,
  },
};

export const RACE_DIFFICULTY_ORDER: readonly RaceDifficulty[] = ['beginner', 'easy', 'medium', 'hard'];

const BEGINNER = ['က', 'ခ', 'ဂ', 'င', 'စ', 'တ', 'ဒ', 'န', 'ပ', 'ဖ', 'မ', 'လ', 'သ', 'ည', 'ဘ'];

/** Targets until the word list has been read; each is typed with one key. */
export const BUILTIN_CHAR_POOLS: RacePools = {
  beginner: BEGINNER,
  easy: [...BEGINNER, 'ဗ', '၊', '။', 'ဈ', 'ဇ', 'ဃ'],
  medium: ['ဗ', 'ဈ', 'ဇ', 'ဃ', 'ဉ', 'ဎ', 'ဋ', 'ဍ', 'ဏ', 'ဌ', 'ဓ', 'ဠ', '\u105E', '\u105F', 'ၚ'],
  hard: ['\u105E', '\u105F', 'ၚ', '\u1060', 'ၜ', 'ၯ', 'ၰ', '\u1034', '\u1039', '\u108B', '\u102B\u1032', '၊', '။'],
};

/** Milliseconds per countdown number, per AI tick and of the prompt's flash. */
export const COUNTDOWN_STEP_MS = 800;
export const AI_TICK_MS = 150;
export const FEEDBACK_MS = 350;
export const COUNTDOWN_START = 3;
