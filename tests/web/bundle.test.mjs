// The start page's script is bundled from the page's modules (hosts/web/bundle_page.cmake):
// each module once, after what it imports, in one scope. What would go wrong silently in
// one scope is refused: two modules declaring one name, an import of a name its module
// does not export, an import or export of a form the bundling does not know, a cycle.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, dirname, join} from 'node:path';
import {after, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {runInNewContext} from 'node:vm';

const WEB = join(dirname(fileURLToPath(import.meta.url)), '../../hosts/web');
const folders = [];
after(() => folders.forEach((folder) => rmSync(folder, {recursive: true, force: true})));

// The script and the modules' order bundled from `modules` ({file: text}) and `entry`;
// or the bundling's error.
function bundle(modules, {dir, entry = 'start.js'} = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'fourteen-days-bundle-'));
  folders.push(folder);
  for (const [name, text] of Object.entries(modules)) writeFileSync(join(folder, name), text);
  const driver = join(folder, 'driver.cmake');
  writeFileSync(driver, `include(${join(WEB, 'bundle_page.cmake')})
bundle_page(\${DIR} \${ENTRY} script modules)
file(WRITE \${OUT} "\${script}")
file(WRITE \${OUT}.modules "\${modules}")
`);
  const out = join(folder, 'script.js');
  try {
    execFileSync('cmake', [`-DDIR=${dir || folder}`, `-DENTRY=${entry}`, `-DOUT=${out}`,
                           '-P', driver], {stdio: 'pipe'});
  } catch (e) {
    return {error: e.stderr.toString().replace(/\s+/g, ' ')}; // as one line, unwrapped
  }
  return {script: readFileSync(out, 'utf8'),
          modules: readFileSync(out + '.modules', 'utf8').split(';').map((p) => basename(p))};
}

test('each module once, after those it imports, exports and whole-line comments taken off',
     () => {
  const {script, modules, error} = bundle({
    'start.js': "// The entry.\nimport {twice} from './twice.js';\nimport {ONE} from './one.js';\n" +
                'said.push(twice(ONE));\n',
    'twice.js': "import {ONE} from './one.js';\n\n// Doubles.\nexport function twice(n) {\n" +
                '  // not one\n  return n * 2 * ONE; // one\n}\n',
    'one.js': 'export const ONE = 1;\nconst unused = 3;\n',
  });
  assert.equal(error, undefined);
  assert.deepEqual(modules, ['one.js', 'twice.js', 'start.js']);
  assert.doesNotMatch(script, /\bimport\b|\bexport\b|The entry|Doubles|not one/);
  assert.match(script, /return n \* 2 \* ONE; \/\/ one/);
  const said = [];
  runInNewContext(script, {said});
  assert.deepEqual(said, [2]);
});

const refusals = [
  {what: 'two modules declaring one name',
   modules: {'start.js': "import {a} from './a.js';\nfunction helper() {}\n",
             'a.js': 'export function a() {}\nfunction helper() {}\n'},
   error: /start\.js: declares helper, which another module declares too/},
  {what: 'an import of a name the module does not export',
   modules: {'start.js': "import {b} from './a.js';\n", 'a.js': 'function b() {}\n'},
   error: /start\.js: imports b, which a\.js does not export/},
  {what: 'a cycle',
   modules: {'start.js': "import {a} from './a.js';\n",
             'a.js': "import {b} from './b.js';\nexport const a = 1;\n",
             'b.js': "import {a} from './a.js';\nexport const b = 2;\n"},
   error: /a\.js: imported by a module it imports/},
  {what: 'a default export',
   modules: {'start.js': 'export default 1;\n'}, error: /an export the bundling does not know/},
  {what: 'an export list',
   modules: {'start.js': 'const a = 1;\nexport {a};\n'}, error: /an export the bundling does not know/},
  {what: 'a default import',
   modules: {'start.js': "import a from './a.js';\n", 'a.js': ''},
   error: /an import the bundling does not know/},
  {what: 'an import from outside the folder',
   modules: {'start.js': "import {a} from '../a.js';\n"}, error: /imports '\.\.\/a\.js'/},
  {what: 'a missing module',
   modules: {'start.js': "import {a} from './a.js';\n"}, error: /a\.js: no such module/},
];
for (const r of refusals) {
  test(`refuses ${r.what}`, () => {
    const {error} = bundle(r.modules);
    assert.match(error || 'bundled', r.error);
  });
}

test('every module of the page goes into the start page\'s script', () => {
  const {modules, error} = bundle({}, {dir: join(WEB, 'page')});
  assert.equal(error, undefined);
  assert.deepEqual([...modules].sort(), readdirSync(join(WEB, 'page')).sort());
  assert.equal(modules.at(-1), 'start.js');
});
