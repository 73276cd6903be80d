import { ScreenPage, TopBar } from '../../frame/TopBar';

// The frame and top bar until the page itself is built.
export default function RacingCarPage() {
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title="Racing Car Typing" subtitle="Type faster than the AI car" />
      <div class="page-body" />
    </ScreenPage>
  );
}
