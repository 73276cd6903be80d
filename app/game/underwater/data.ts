// Constant tables of the underwater game.
import type { Difficulty, LaneLevel } from '../../shared/lanes/levels';

export const SEA_DIFFICULTIES: Readonly<Record<Difficulty, LaneLevel>> = Object.freeze({
  easy: { label: 'Easy', spawnMs: 2500, speedMin: 40, speedMax: 60 },
  medium: { label: 'Medium', spawnMs: 1800, speedMin: 55, speedMax: 80 },
  hard: { label: 'Hard', spawnMs: 1400, speedMin: 75, speedMax: 100 },
});

export type CreatureVariant = 'fish' | 'turtle' | 'jelly';

export const CREATURE_VARIANTS: readonly CreatureVariant[] = ['fish', 'turtle', 'jelly'];

export interface CreaturePalette {
  readonly fill: string;
  readonly stroke: string;
  readonly accent: string;
}

export const CREATURE_PALETTES: readonly CreaturePalette[] = [
  { fill: '#22d3ee', stroke: '#0f766e', accent: '#ecfeff' },
  { fill: '#f472b6', stroke: '#9d174d', accent: '#ffe4f1' },
  { fill: '#a3e635', stroke: '#3f6212', accent: '#ecfccb' },
  { fill: '#f59e0b', stroke: '#92400e', accent: '#ffedd5' },
  { fill: '#60a5fa', stroke: '#1e3a8a', accent: '#dbeafe' },
];
