// The page of a lane game: the top bar with its status strip, then the menu, the
// field over the drawn keyboard while playing, or the result card.
import type { ComponentChildren, VNode } from 'preact';
import { KEY_OF_OUTPUT } from '../../core/keyboard/keymap';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { KeyboardPanel, type KeyboardPanelTheme } from '../keyboard-panel/KeyboardPanel';
import { StatusStrip, type StatusChip, type StatusStripTheme } from '../keyboard-panel/StatusStrip';
import { PANEL_KEY_ROWS } from '../keyboard-panel/keys';
import { ResultCard } from '../game/ResultCard';
import type { LaneTarget } from './round';
import { laneTimePercent } from './status';
import type { LaneRoundView } from './useLaneRound';

export interface LanePageProps<T extends LaneTarget> {
  readonly title: string;
  /** Prefix of the screens' test ids: "bird" gives "bird-playing" and "bird-results". */
  readonly testId: string;
  readonly lane: LaneRoundView<T>;
  readonly strip: { readonly theme: StatusStripTheme; readonly chips: readonly StatusChip[] };
  /** The output due next, whose key the panel lights ("" for none). */
  readonly next: string;
  readonly panel: { readonly title: string; readonly theme: KeyboardPanelTheme };
  readonly result: { readonly message: string; readonly class: string; readonly missedLabel: string };
  readonly menu: ComponentChildren;
  /** The field with the targets in flight. */
  readonly field: () => VNode;
}

function LaneBody<T extends LaneTarget>(props: LanePageProps<T>) {
  const { lane, testId } = props;
  const { round } = lane;
  if (round.gameState === 'menu') return <>{props.menu}</>;
  if (round.gameState === 'finished') {
    const win = round.lives > 0;
    return (
      <div class="karen-font flex h-full items-center justify-center" data-testid={`${testId}-results`}>
        <ResultCard
          win={win}
          title={win ? 'Time Up!' : 'Game Over!'}
          message={props.result.message}
          class={props.result.class}
          stats={[
            { label: 'Score', value: round.score, valueClass: 'text-brand-600' },
            { label: 'Best Combo', value: `${round.bestCombo}x` },
            { label: props.result.missedLabel, value: round.missed, valueClass: 'text-accent-red' },
            { label: 'Mistakes', value: round.mistakes, valueClass: 'text-accent-red' },
          ]}
          onPlayAgain={lane.start}
          onSettings={lane.toMenu}
        />
      </div>
    );
  }
  const lit = KEY_OF_OUTPUT.get(props.next);
  return (
    <div class="karen-font flex flex-col gap-2" data-testid={`${testId}-playing`}>
      {props.field()}
      <KeyboardPanel
        title={props.panel.title}
        rows={PANEL_KEY_ROWS}
        theme={props.panel.theme}
        shifted={lane.shifted}
        litKey={lit?.key ?? ''}
        litShift={lit?.shift ?? false}
        flash={round.typedFeedback}
        onToggleShift={lane.toggleShift}
      />
    </div>
  );
}

export function LanePage<T extends LaneTarget>(props: LanePageProps<T>) {
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title={props.title}>
        <StatusStrip theme={props.strip.theme} chips={props.strip.chips} percent={laneTimePercent(props.lane.round)} />
      </TopBar>
      <div class="page-body">
        <LaneBody {...props} />
      </div>
    </ScreenPage>
  );
}
