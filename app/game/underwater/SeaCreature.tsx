// A sea animal with its word bubble. Redrawn only when its progress or target mark changes.
import { memo } from 'preact/compat';
import { CREATURE_PALETTES, type CreaturePalette, type CreatureVariant } from './data';
import { MarkedText } from '../../core/ui/MarkedText';
import { tokenRuns } from '../../core/ui/markRuns';

const EYE = '#111827';

function Fish({ fill, stroke, accent }: CreaturePalette) {
  return (
    <>
      <path d="M137 50 L172 28 L172 72 Z" fill={fill} stroke={stroke} stroke-linejoin="round" />
      <ellipse cx="86" cy="50" rx="58" ry="31" fill={fill} stroke={stroke} />
      <ellipse cx="76" cy="38" rx="20" ry="9" fill={accent} stroke="none" />
      <circle cx="42" cy="48" r="9" fill="#fff" stroke={stroke} />
      <circle cx="42" cy="48" r="4" fill={EYE} stroke="none" />
    </>
  );
}

function Turtle({ fill, stroke, accent }: CreaturePalette) {
  return (
    <>
      <ellipse cx="116" cy="72" rx="10" ry="7" fill={fill} stroke="none" />
      <ellipse cx="74" cy="76" rx="10" ry="7" fill={fill} stroke="none" />
      <circle cx="40" cy="52" r="16" fill={fill} stroke={stroke} />
      <ellipse cx="88" cy="52" rx="52" ry="30" fill={fill} stroke={stroke} />
      <ellipse cx="98" cy="52" rx="20" ry="12" fill={accent} stroke={stroke} />
      <circle cx="38" cy="50" r="5" fill={EYE} stroke="none" />
    </>
  );
}

const TENTACLES: readonly (readonly [number, number])[] = [
  [56, 86],
  [72, 90],
  [90, 88],
  [108, 92],
  [124, 86],
];

function Jelly({ fill, stroke }: CreaturePalette) {
  return (
    <>
      {TENTACLES.map(([x, end]) => (
        <line key={x} x1={x} y1="66" x2={x} y2={end} stroke={stroke} stroke-linecap="round" />
      ))}
      <path d="M40 66 C40 36 62 20 90 20 C118 20 140 36 140 66 Z" fill={fill} stroke={stroke} stroke-linejoin="round" />
      <circle cx="76" cy="48" r="5" fill={EYE} stroke="none" />
      <circle cx="104" cy="48" r="5" fill={EYE} stroke="none" />
    </>
  );
}

const DRAWINGS = { fish: Fish, turtle: Turtle, jelly: Jelly } as const;

export interface SeaCreatureProps {
  readonly word: string;
  readonly tokens: readonly string[];
  readonly progress: number;
  readonly isTarget: boolean;
  readonly colorIndex: number;
  readonly variant: CreatureVariant;
}

function SeaCreatureView({ word, tokens, progress, isTarget, colorIndex, variant }: SeaCreatureProps) {
  const Drawing = DRAWINGS[variant];
  const palette = CREATURE_PALETTES[colorIndex] ?? CREATURE_PALETTES[0];
  const size = word.length <= 7 ? 'text-[30px] xl:text-[36px]' : 'text-2xl xl:text-[28px]';
  return (
    <div class="flex h-[126px] w-[152px] flex-col items-center justify-between select-none">
      <div
        class={`rounded-2xl border px-3 py-1.5 whitespace-nowrap shadow-md ${
          isTarget ? 'border-[#fde047] bg-[#fef9c3]' : 'border-white/60 bg-white/[0.88]'
        }`}
        data-target={isTarget ? 'true' : undefined}
      >
        <MarkedText
          text={word}
          runs={tokenRuns(tokens, progress)}
          class={`sea-word karen-font block text-center leading-none font-black text-[#0f172a] ${size}`}
        />
      </div>
      <svg
        viewBox="0 0 180 96"
        class="h-[72px] w-[142px] shrink-0 xl:h-[78px] xl:w-[150px]"
        stroke-width="4"
        aria-hidden="true"
      >
        <Drawing {...palette} />
      </svg>
    </div>
  );
}

export const SeaCreature = memo(SeaCreatureView);
