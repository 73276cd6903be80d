// The band of sky the birds cross.
import type { FieldSize } from '../../shared/lanes/round';
import { MovingTarget } from '../../shared/lanes/MovingTarget';
import { useFieldSize } from '../../shared/lanes/useFieldSize';
import { BalloonBird } from './BalloonBird';
import { MIN_AREA_HEIGHT, type Bird } from './rules';

export function BirdSky({ birds, onResize }: { birds: readonly Bird[]; onResize: (area: FieldSize) => void }) {
  const sky = useFieldSize(MIN_AREA_HEIGHT, onResize);
  return (
    <div
      ref={sky}
      class="relative h-[clamp(180px,33vh,250px)] w-full shrink-0 overflow-hidden rounded-2xl border-2 border-sky-300 bg-[#46b9e8] xl:h-[clamp(220px,37vh,320px)] 2xl:h-[clamp(250px,40vh,360px)]"
      data-testid="bird-sky"
    >
      <div class="pointer-events-none absolute top-4 left-[8%] h-10 w-32 rounded-full bg-white/60 blur-[2px]" />
      <div class="pointer-events-none absolute top-10 left-[42%] h-12 w-40 rounded-full bg-white/50 blur-[2px]" />
      <div class="pointer-events-none absolute top-3 right-[10%] h-9 w-28 rounded-full bg-white/55 blur-[2px]" />
      {birds.map((bird) => (
        <MovingTarget key={bird.id} target={bird} data-bird={bird.char}>
          <BalloonBird char={bird.char} color={bird.color} />
        </MovingTarget>
      ))}
    </div>
  );
}
