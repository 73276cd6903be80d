import { ScreenPage, TopBar } from '../../frame/TopBar';

// The frame and top bar until the page itself is built.
export default function BirdGamePage() {
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title="Bird Typing" />
      <div class="page-body" />
    </ScreenPage>
  );
}
