// Constant tables of the fruit-slicing game.

export type FruitDifficulty = 'easy' | 'medium' | 'hard';
export type SpeedKey = 'slow' | 'normal' | 'fast' | 'veryFast';
export type FruitPools = Readonly<Record<FruitDifficulty, readonly string[]>>;

export const FRUIT_DIFFICULTY_ORDER: readonly FruitDifficulty[] = ['easy', 'medium', 'hard'];

export const BUILTIN_FRUIT_CHARS: FruitPools = {
  easy: ['က', 'ခ', 'ဂ', 'င', 'စ', 'ဆ', 'ည', 'တ', 'ထ', 'ဒ', 'န', 'ပ', 'ဖ', 'ဘ', 'မ', 'ယ', 'ရ', 'လ', 'ဝ', 'သ', 'ဟ', 'အ'],
  medium: [
    'ဈ',
    'ဗ',
    'ဇ',
    'ဃ',
    'ဉ',
    'ဎ',
    'ဋ',
    'ဍ',
    'ဏ',
    'ဌ',
    'ဓ',
    'ဠ',
    '၊',
    '။',
    '၁',
    '၂',
    '၃',
    '၄',
    '၅',
    '၆',
    '၇',
    '၈',
    '၉',
    '၀',
  ],
  // The last item is the two-character output of Shift+Y.
  hard: ['\u105E', '\u105F', 'ၚ', '\u1060', 'ၜ', 'ၯ', 'ၰ', '\u1034', '\u1039', '\u108B', '\u102B\u1032'],
};

export interface SpeedSetting {
  readonly label: string;
  readonly spawnMultiplier: number;
  readonly motionMultiplier: number;
  readonly description: string;
}

export const SPEED_ORDER: readonly SpeedKey[] = ['slow', 'normal', 'fast', 'veryFast'];

export const SPEED_SETTINGS: Readonly<Record<SpeedKey, SpeedSetting>> = {
  slow: {
    label: 'Slow',
    spawnMultiplier: 0.4,
    motionMultiplier: 0.5,
    description: 'Much slower fruit spawn and movement. Best for beginners.',
  },
  normal: { label: 'Normal', spawnMultiplier: 0.7, motionMultiplier: 0.7, description: 'Balanced fruit spawn speed.' },
  fast: {
    label: 'Fast',
    spawnMultiplier: 1,
    motionMultiplier: 0.85,
    description: 'More fruits come quickly. Better for practice.',
  },
  veryFast: {
    label: 'Very Fast',
    spawnMultiplier: 1.3,
    motionMultiplier: 1,
    description: 'High intensity mode with rapid spawns.',
  },
};

export interface FruitDifficultySetting {
  readonly label: string;
  /** Milliseconds between spawns before the speed setting applies. */
  readonly baseSpawnInterval: number;
  readonly pointsPerSlice: number;
  readonly description: string;
}

export const FRUIT_DIFFICULTIES: Readonly<Record<FruitDifficulty, FruitDifficultySetting>> = {
  easy: {
    label: 'Easy',
    baseSpawnInterval: 1400,
    pointsPerSlice: 10,
    description: 'Single characters only, slower spawn rate. 5 lives.',
  },
  medium: {
    label: 'Medium',
    baseSpawnInterval: 1000,
    pointsPerSlice: 15,
    description: 'Includes numbers and rare characters, moderate speed.',
  },
  hard: {
    label: 'Hard',
    baseSpawnInterval: 700,
    pointsPerSlice: 20,
    description: 'Composite characters, fast spawning. Expert mode!',
  },
};

export const FRUIT_COLORS: readonly string[] = [
  'bg-gradient-to-br from-rose-400 to-rose-600',
  'bg-gradient-to-br from-amber-400 to-amber-600',
  'bg-gradient-to-br from-emerald-400 to-emerald-600',
  'bg-gradient-to-br from-cyan-400 to-cyan-600',
  'bg-gradient-to-br from-violet-400 to-violet-600',
  'bg-gradient-to-br from-pink-400 to-pink-600',
  'bg-gradient-to-br from-blue-400 to-blue-600',
  'bg-gradient-to-br from-orange-400 to-orange-600',
];

/** End offsets in px of the six particles of a slice effect. */
export const SLICE_PARTICLE_OFFSETS: readonly (readonly [number, number])[] = [
  [36, 0],
  [22, 30],
  [-22, 30],
  [-36, 0],
  [-22, -30],
  [22, -30],
];

export const START_LIVES = 5;
