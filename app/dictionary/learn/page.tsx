// Dictionary typing practice: the real words of the word list, one after another.
import { useState } from 'preact/hooks';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { DictionaryPractice, type NavigationControls } from './DictionaryPractice';
import { NavControls } from './NavControls';
import './dictionary-learn.css';

export default function DictionaryLearnPage() {
  const [controls, setControls] = useState<NavigationControls | null>(null);
  return (
    <ScreenPage class="dict-learn-page">
      <TopBar backHref="/learn-typing/" backLabel="Back" title="Dictionary Typing">
        <NavControls controls={controls} />
      </TopBar>
      <div class="page-body dict-learn-body">
        <DictionaryPractice onTopBarControlsChange={setControls} />
      </div>
    </ScreenPage>
  );
}
