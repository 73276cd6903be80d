// One target in a lane game's field, placed by its centre; only its position changes per frame.
import type { ComponentChildren } from 'preact';
import type { LaneTarget } from './round';

export interface MovingTargetProps {
  readonly target: LaneTarget;
  readonly children: ComponentChildren;
  /** What tests and styles read off the target ("data-bird", "data-progress"). */
  readonly [data: `data-${string}`]: string | number;
}

export function MovingTarget({ target, children, ...data }: MovingTargetProps) {
  return (
    <div
      class="absolute top-0 left-0 will-change-transform"
      style={{ transform: `translate(${target.x}px, ${target.y}px) translateX(-50%)` }}
      data-id={target.id}
      {...data}
    >
      {children}
    </div>
  );
}
