import { ScreenPage, TopBar } from '../frame/TopBar';

// The frame and top bar until the page itself is built.
export default function LessonPage() {
  return (
    <ScreenPage>
      <TopBar backHref="/learn-typing/" backLabel="Learn Back" title="Learn Typing" />
      <div class="page-body" />
    </ScreenPage>
  );
}
