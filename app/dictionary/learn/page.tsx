// Dictionary typing practice: the real words of the word list, one after another.
import { pageTitle } from '../../routes';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { DictionaryPractice } from './DictionaryPractice';
import { NavControls } from './NavControls';
import { useDictionaryPractice } from './useDictionaryPractice';
import './dictionary-learn.css';

export default function DictionaryLearnPage() {
  const model = useDictionaryPractice();
  return (
    <ScreenPage class="dict-learn-page">
      <TopBar backHref="/learn-typing/" backLabel="Back" title={pageTitle('/dictionary/learn/')}>
        <NavControls controls={model.controls} />
      </TopBar>
      <div class="page-body dict-learn-body">
        <DictionaryPractice model={model} />
      </div>
    </ScreenPage>
  );
}
