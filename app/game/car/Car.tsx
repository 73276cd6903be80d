// The car picture and its place on a road.
import { GameIcon } from '../../shared/game';
import { carPercent } from './rules';

const LOOKS = {
  player: { body: '#4c6ef5', light: '#5c7cfa' },
  ai: { body: '#f59e0b', light: '#fbbf24' },
} as const;

export type CarKind = keyof typeof LOOKS;

export function CarDrawing({ kind }: { kind: CarKind }) {
  const { body, light } = LOOKS[kind];
  return (
    <svg width="40" height="24" viewBox="0 0 40 24" aria-hidden="true">
      <rect x="2" y="5" width="36" height="12" rx="5" fill={body} />
      <rect x="6" y="2" width="12" height="8" rx="2" fill={light} opacity="0.7" />
      <rect x="22" y="3" width="10" height="6" rx="1.5" fill={light} opacity="0.5" />
      {[10, 30].map((cx) => (
        <g key={cx}>
          <circle cx={cx} cy="19" r="3.5" fill="#1e293b" />
          <circle cx={cx} cy="19" r="1.5" fill="#475569" />
        </g>
      ))}
    </svg>
  );
}

/**
 * A car on its road at `progress` percent. The slot spans the road, so a
 * percentage translation of the slot is a percentage of the road's width.
 */
export function RoadCar({ kind, progress }: { kind: CarKind; progress: number }) {
  return (
    <div
      class="pointer-events-none absolute inset-0 transition-transform duration-200 ease-out"
      style={{ transform: `translateX(${carPercent(progress)}%)` }}
    >
      <div class={`race-car race-car-${kind}`} style={{ left: '-16px' }}>
        <CarDrawing kind={kind} />
      </div>
    </div>
  );
}

export function CarIcon() {
  return (
    <GameIcon>
      <path d="M3 15.5v-3.2l2.2-4.6A2 2 0 0 1 7 6.5h10a2 2 0 0 1 1.8 1.2l2.2 4.6v3.2a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1z" />
      <path d="M3.5 12h17" />
      <circle cx="7.5" cy="16.5" r="1.8" />
      <circle cx="16.5" cy="16.5" r="1.8" />
    </GameIcon>
  );
}
