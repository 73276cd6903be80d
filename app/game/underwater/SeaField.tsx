// The sea the animals swim through.
import type { FieldSize } from '../../shared/lanes/round';
import { MovingTarget } from '../../shared/lanes/MovingTarget';
import { useFieldSize } from '../../shared/lanes/useFieldSize';
import { SeaCreature } from './SeaCreature';
import { MIN_FIELD_HEIGHT, type Creature } from './rules';

function Decoration() {
  return (
    <div class="pointer-events-none absolute inset-0" aria-hidden="true">
      <div class="absolute inset-x-0 top-0 h-8 bg-linear-to-b from-white/30 to-transparent" />
      <div class="absolute top-6 left-6 h-14 w-28 rounded-full bg-white/25 blur-[1px]" />
      <div class="absolute top-10 right-14 h-16 w-32 rounded-full bg-white/20 blur-[1px]" />
      <div class="absolute inset-x-0 bottom-0 h-16 bg-linear-to-t from-[#0d79ad]/40 to-transparent" />
      <div class="absolute bottom-2 left-10 h-8 w-14 rounded-full bg-[#6ee7b7]/40" />
      <div class="absolute bottom-3 left-24 h-10 w-4 rounded-full bg-[#6ee7b7]/60" />
      <div class="absolute right-20 bottom-2 h-8 w-16 rounded-full bg-[#ddd6fe]/40" />
      <div class="absolute right-32 bottom-3 h-10 w-4 rounded-full bg-[#ddd6fe]/55" />
    </div>
  );
}

export interface SeaFieldProps {
  readonly creatures: readonly Creature[];
  readonly targetId: number | undefined;
  readonly onResize: (field: FieldSize) => void;
}

export function SeaField({ creatures, targetId, onResize }: SeaFieldProps) {
  const sea = useFieldSize(MIN_FIELD_HEIGHT, onResize);
  return (
    <div
      ref={sea}
      class="relative h-[clamp(190px,35vh,300px)] w-full shrink-0 overflow-hidden rounded-3xl border-2 border-[#67e8f9] bg-linear-to-b from-[#77ddff] via-[#2eb9ec] to-[#168cc9] shadow-[inset_0_2px_12px_rgba(8,51,68,0.15)] xl:h-[clamp(230px,39vh,360px)]"
      data-testid="sea-field"
    >
      <Decoration />
      {creatures.map((creature) => (
        <MovingTarget
          key={creature.id}
          target={creature}
          data-creature={creature.word}
          data-progress={creature.progress}
        >
          <SeaCreature
            word={creature.word}
            tokens={creature.tokens}
            progress={creature.progress}
            isTarget={creature.id === targetId}
            colorIndex={creature.colorIndex}
            variant={creature.variant}
          />
        </MovingTarget>
      ))}
    </div>
  );
}
