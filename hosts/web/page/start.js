// The start page's script: the build's facts, which the site build writes into the page
// as the JSON of its element "build", and the page started with them.
import {main} from './main.js';

main(JSON.parse(document.getElementById('build').textContent), window);
