// The band of sky the birds cross, measured by a resize observer (never per frame).
import { useEffect, useRef } from 'preact/hooks';
import { useResizeObserver } from '../shared';
import { BalloonBird } from './BalloonBird';
import { measureField } from '../lanes/round';
import { MIN_AREA_HEIGHT, type AreaSize, type Bird } from './rules';

export function BirdSky({ birds, onResize }: { birds: readonly Bird[]; onResize: (area: AreaSize) => void }) {
  const sky = useRef<HTMLDivElement>(null);
  const size = useResizeObserver(sky);
  useEffect(() => {
    if (size.width > 0) onResize(measureField(size.width, size.height, MIN_AREA_HEIGHT));
  }, [size, onResize]);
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
        <div
          key={bird.id}
          class="absolute top-0 left-0 will-change-transform"
          style={{ transform: `translate(${bird.x}px, ${bird.y}px) translateX(-50%)` }}
          data-id={bird.id}
          data-bird={bird.char}
        >
          <BalloonBird char={bird.char} color={bird.color} />
        </div>
      ))}
    </div>
  );
}
