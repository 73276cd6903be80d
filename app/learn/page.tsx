import { PlaceholderPage } from '../frame/PlaceholderPage';

export default function Page() {
  return <PlaceholderPage title="Learn Typing" />;
}
