// The card of the word being typed: the word, one box per character, the
// typed text and two counts.
import { CardStatus } from '../../shared/practice/CompleteMessage';
import { CheckIcon, ClockIcon } from '../../shared/practice/icons';
import { correctPrefixLength, progressPercent } from '../../shared/practice/progress';
import { glowLayer, glowProperties, type GlowBox } from '../../core/ui/glowPicture';
import { KarenText } from '../../core/ui/KarenText';
import { syllables } from '../../core/typing/text';
import { useFrameAfter } from '../../core/ui/useFrameAfter';

export interface WordCardProps {
  target: string;
  typed: string;
  done: boolean;
  lastKeyOk: boolean;
  compact: boolean;
}

// The current box's glows, soft and strong, as its old box shadows drew them.
const SOFT_GLOW = [{ blur: 16, dy: 4, color: 'rgba(59, 130, 246, 0.3)' }];
const STRONG_GLOW = [{ blur: 20, dy: 6, color: 'rgba(59, 130, 246, 0.5)' }];
// The boxes' corners and borders: .dict-char-box, and .dict-char-box-dense for long words.
const BOX: GlowBox = { radius: 12, border: 2 };
const DENSE_BOX: GlowBox = { radius: 6, border: 1 };

let drawn: { box: Record<string, string>; dense: Record<string, string> } | null = null;

/** The glows as the card's custom properties, drawn on first use. */
function glowsFor(dense: boolean): Record<string, string> {
  const of = (box: GlowBox) => ({
    ...glowProperties('dict-glow-soft', glowLayer(SOFT_GLOW, box)),
    ...glowProperties('dict-glow-strong', glowLayer(STRONG_GLOW, box)),
  });
  drawn ??= { box: of(BOX), dense: of(DENSE_BOX) };
  return dense ? drawn.dense : drawn.box;
}

function boxState(position: number, typedLength: number): string {
  if (position < typedLength) return 'dict-char-box-correct';
  return position === typedLength ? 'dict-char-box-current' : 'dict-char-box-pending';
}

/** From this many characters a word's boxes are dense, so a word of 100 leaves the keyboard in view. */
export const DENSE_FROM = 25;

// Compact sizes for windows up to 1080 px high, where the keyboard shares the height; dense
// ones for long words in any window.
const SIZES = {
  dense: {
    row: 'gap-px text-[14px] my-1.5',
    box: 'dict-char-box-dense h-[22px] min-h-0 min-w-4 px-px text-[14px]',
    input: 'text-[14px] min-h-[28px] mt-1.5 py-0.5',
    pill: 'text-[13px] leading-5 rounded-xl',
    stats: 'mt-1.5 pt-1.5',
  },
  compact: {
    row: 'gap-[3px] text-[22px] my-2',
    box: 'h-9 min-h-0 min-w-7 px-1 text-[20px]',
    input: 'text-[15px] min-h-[34px] mt-2 py-1',
    pill: 'text-[15px] rounded-full',
    stats: 'mt-2 pt-2',
  },
  roomy: {
    row: 'text-[26px] sm:text-[30px]',
    box: 'h-[42px] min-h-0 min-w-8 px-1 text-2xl',
    input: 'text-base min-h-[38px]',
    pill: 'text-[15px] rounded-full',
    stats: '',
  },
};

export function WordCard({ target, typed, done, lastKeyOk, compact }: WordCardProps) {
  const chars = [...target];
  const dense = chars.length >= DENSE_FROM;
  const size = dense ? SIZES.dense : compact ? SIZES.compact : SIZES.roomy;
  // The boxes and the typed text show the key in its own frame; the card's state, its
  // figures and its status a frame later.
  const status = useFrameAfter(done ? 'done' : lastKeyOk ? 'typing' : 'wrong');
  const percent = useFrameAfter(`${progressPercent(target, typed)}%`);
  const count = useFrameAfter(`${correctPrefixLength(target, typed)} / ${target.length}`);
  // The state classes bring their own ground and border; the plain look applies without them.
  const state =
    status === 'done'
      ? 'dict-word-card-done'
      : status === 'typing'
        ? 'bg-white border-surface-200'
        : 'dict-word-card-error bg-white';
  return (
    <section
      class={`dict-learn-card rounded-2xl border-2 shadow-flat ${compact ? 'p-3' : 'p-6'} ${state}`}
      style={glowsFor(dense)}
      aria-label="Target Word"
    >
      <header class="mb-2 flex items-center justify-between font-sans">
        <span class="flex items-center gap-2 text-[11px] font-bold uppercase tracking-wider text-surface-500">
          <span class="h-2 w-2 rounded-full bg-brand-500 animate-pulse-soft" />
          Target Word
        </span>
        <span class="dict-learn-percent text-sm font-bold">{percent}</span>
      </header>
      <div class={`dict-target-alt ${dense ? 'p-2 pt-2.5' : compact ? 'p-3 pt-4' : ''}`}>
        <div class="flex flex-wrap items-center justify-center gap-2">
          <KarenText text={target} class={`dict-learn-word-pill border px-3 font-semibold ${size.pill}`} />
          {!dense && (
            <span class="rounded-full bg-slate-200 px-2 py-0.5 font-sans text-[10px] font-bold uppercase tracking-wider text-slate-600">
              Type this word
            </span>
          )}
        </div>
        {/* A syllable's boxes stay on one row. */}
        <div class={`dict-target-word-alt ${size.row}`}>
          {syllables(target).map(({ start, end }) => (
            <span key={start} class="dict-char-syllable">
              {chars.slice(start, end).map((ch, j) => (
                <span key={j} class={`dict-char-box py-0 ${size.box} ${boxState(start + j, typed.length)}`}>
                  {ch}
                </span>
              ))}
            </span>
          ))}
        </div>
        <div class={`dict-input-display ${size.input}`}>
          {typed === '' ? (
            <span class="dict-input-placeholder font-sans">Start typing...</span>
          ) : (
            <KarenText text={typed} class={`dict-input-text ${compact ? 'text-[15px]' : 'text-base'}`} />
          )}
        </div>
        <div class={`dict-stats-row font-sans ${dense || compact ? size.stats : ''}`}>
          <span class="dict-stat-badge dict-stat-badge-primary">
            <ClockIcon />
            {chars.length} chars
          </span>
          <span class={`dict-stat-badge${status === 'done' ? ' dict-stat-badge-success' : ''}`}>
            <CheckIcon size={14} />
            {count}
          </span>
        </div>
      </div>
      <CardStatus class="mt-2" done={status === 'done'} lastKeyOk={status !== 'wrong'} next="word" />
    </section>
  );
}
