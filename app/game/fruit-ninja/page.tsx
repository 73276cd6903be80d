import { pageTitle } from '../../routes';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { FruitSliceGame } from './FruitSliceGame';

export default function FruitNinjaPage() {
  return (
    <ScreenPage>
      <TopBar
        backHref="/game/"
        backLabel="Games"
        title={pageTitle('/game/fruit-ninja/')}
        subtitle="Slice characters by typing them"
      />
      <div class="page-body">
        <FruitSliceGame />
      </div>
    </ScreenPage>
  );
}
