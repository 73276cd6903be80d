import { pageTitle } from '../../routes';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { DictionaryGame } from './DictionaryGame';

export default function DictionaryGamePage() {
  return (
    <ScreenPage>
      <TopBar
        backHref="/game/"
        backLabel="Games"
        title={pageTitle('/game/dictionary/')}
        subtitle="Type dictionary words against the clock"
      />
      <div class="page-body pt-3">
        <div class="mx-auto h-full w-full max-w-2xl overflow-x-hidden overflow-y-auto px-2.5 pt-2.5 pb-1">
          <DictionaryGame />
        </div>
      </div>
    </ScreenPage>
  );
}
