import { mountPage } from '../frame/mount';
import Page from './page';

mountPage('/class/', Page);
