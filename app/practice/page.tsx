// Adaptive practice: texts made for the keys the learner has in play, around the one
// furthest from the target, typed like a lesson; a new key once every key in play is both
// accurate and quick.
import { focusOf } from '../core/practice/model';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { pageTitle } from '../routes';
import { KeyStrip } from './KeyStrip';
import { PracticeCard } from './PracticeCard';
import { PracticeControls } from './PracticeControls';
import { SpeedChart } from './SpeedChart';
import { usePractice } from './usePractice';
import { stripKeys } from './view';
import './practice.css';

function Practising() {
  const practice = usePractice();
  if (!practice) return <p class="practice-loading">Getting your keys ready...</p>;
  const { state, writing, text, outcome } = practice;
  const focus = focusOf(state, writing);
  return (
    <div class="practice-layout">
      <aside class="practice-side" aria-label="Your keys">
        <KeyStrip keys={stripKeys(state, writing.order, focus)} inPlay={state.inPlay.length} />
        <PracticeControls
          targetSpeed={state.targetSpeed}
          onTarget={practice.setTarget}
          next={practice.next}
          onBringIn={practice.bringInNext}
          onNewText={practice.newText}
        />
        <SpeedChart texts={state.texts} target={state.targetSpeed} />
      </aside>
      <div class="practice-main" data-seed={text?.seed}>
        {practice.unsaved && (
          <p class="practice-unsaved" role="alert">
            Your practice could not be saved: the keys in play and their figures will start over next time.
          </p>
        )}
        {practice.broughtIn !== null && (
          <p class="practice-brought" role="status">
            {practice.broughtIn} is now in play
          </p>
        )}
        {text ? (
          <PracticeCard text={text} outcome={outcome} onStep={practice.onStep} onNext={practice.onNext} />
        ) : (
          <p class="practice-loading">No text can be made from the keys in play.</p>
        )}
      </div>
    </div>
  );
}

export default function PracticePage() {
  return (
    <ScreenPage class="practice-page">
      <TopBar backHref="/learn-typing/" backLabel="Learn Back" title={pageTitle('/practice/')} />
      <div class="page-body practice-body">
        <Practising />
      </div>
    </ScreenPage>
  );
}
