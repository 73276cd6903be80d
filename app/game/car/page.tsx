import { pageTitle } from '../../routes';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { RacingCarGame } from './RacingCarGame';

export default function RacingCarPage() {
  return (
    <ScreenPage>
      <TopBar
        backHref="/game/"
        backLabel="Games"
        title={pageTitle('/game/car/')}
        subtitle="Type faster than the AI car"
      />
      <div class="page-body">
        <RacingCarGame />
      </div>
    </ScreenPage>
  );
}
