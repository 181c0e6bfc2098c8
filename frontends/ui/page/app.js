'use strict';
// The page of `ddhost ui`: every text of the device description comes from the
// server already in the chosen language; this script lays it out, checks
// values before they are sent and follows jobs (methods, transfers).
const params = new URLSearchParams(location.search);
const token = params.get('token') || '';
let lang = params.get('lang') || 'en';
let currentMenu = null;  // the server's home page until one is chosen
let view = 'page';  // page, table or diagnostics
const $ = (id) => document.getElementById(id);

function el(tag, attrs, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs || {})) {
    if (k === 'class') e.className = v;
    else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
    else if (v !== undefined && v !== null && v !== false) e.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children.flat()) {
    if (c !== undefined && c !== null) e.append(c instanceof Node ? c : String(c));
  }
  return e;
}

async function api(method, path, body) {
  const init = {method, headers: {'X-Token': token}};
  let url = path;
  if (method === 'GET') {
    url += (path.includes('?') ? '&' : '?') + 'lang=' + lang;
  } else {
    init.headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(Object.assign({lang}, body || {}));
  }
  const res = await fetch(url, init);
  const json = await res.json();
  return {status: res.status, json};
}

// ---- header and tree

function renderHeader(h) {
  $('device-name').textContent = `${h.manufacturer} ${h.deviceName}`;
  $('device-ids').textContent = `Tag ${h.tag} · ${h.longAddress} · Dev.rev. ${h.deviceRevision}` +
                                ` · SW rev. ${h.softwareRevision}`;
  $('online').textContent = h.wrongDevice ? h.wrongDevice
                            : h.online && !h.answering ? 'not answering'
                            : h.online ? 'online' : 'offline';
  $('lamp').className = 'lamp ' + h.lamp;
  $('lamp').title = h.statusTexts.join('; ');
  $('status-text').textContent = h.statusTexts.join('; ');
  $('lock').textContent = h.lock;
  $('lock').className = 'badge' + (h.lock === 'locked' ? ' warn' : '');
  $('whg').hidden = !h.whg;
}

function treeList(nodes) {
  return el('ul', {}, nodes.map((n) => el('li', {},
    el('a', {'data-menu': n.menu, class: n.menu === currentMenu && view === 'page' ? 'current' : '',
             onclick: () => openPage(n.menu)}, n.label),
    n.children.length ? treeList(n.children) : null)));
}

function loadState(json) {
  renderHeader(json.header);
  if (currentMenu === null) currentMenu = json.home;
  $('tree').replaceChildren(treeList([json.tree]));
  $('frame-menus').replaceChildren(treeList(json.frameMenus), el('div', {}, json.frameMethods.map(
    (m) => el('button', {class: 'method', 'data-method': m.name,
                         onclick: () => startJob('method', m.name, m.label)}, m.label))));
}

// ---- parameter pages

function editorFor(item) {
  const ed = item.editor;
  const attrs = {'data-editor': item.name, disabled: item.readOnly};
  if (ed.code === 4) {
    return el('select', attrs, (ed.entries || []).map((e) =>
      el('option', {value: e.value, selected: e.value === item.value}, e.description)));
  }
  if (ed.code === 5) {
    return el('span', {'data-editor': item.name}, (ed.bitEntries || []).map((b) => el('label', {},
      el('input', {type: 'checkbox', disabled: true, checked: (item.value & b.value) !== 0}),
      b.description, ' ')));
  }
  const value = item.shown !== undefined ? item.shown : item.value;
  const type = [0, 2, 3, 6].includes(ed.code) ? 'text' : 'text';
  return el('input', Object.assign(attrs, {type, value, size: 16,
    maxlength: ed.code === 8 && ed.size ? ed.size : undefined}));
}

// What became of a write, in the server's words (with the device's warning
// or error code).
function writeResult(w) {
  return w.mark;
}

function resultText(json) {
  if (json.error) return {ok: false, text: json.error + ' (not sent)'};
  const op = json.operation;
  const parts = [];
  for (const w of op.writes || []) {
    parts.push(`${w.label}: ${w.shownAfter}${w.unit ? ' ' + w.unit : ''} [${writeResult(w)}]`);
  }
  for (const r of json.refusals || []) {
    parts.push(`refused by the device: response code ${r.responseCode}` +
               (r.text ? ` (${r.text})` : ''));
  }
  if (op.reason) parts.push(op.reason);
  for (const m of json.methods || []) parts.push(`${m.label}${m.aborted ? ' (aborted)' : ''}`);
  const ok = op.result === 'done' && !(json.refusals || []).length &&
             (op.writes || []).every((w) => ['written', 'hostOnly'].includes(w.result));
  return {ok, text: parts.join('; ') || op.headline};
}

// The message of the row of `name` once the page is shown again.
function rowMessage(name, ok, text) {
  const msg = document.querySelector(`tr[data-name="${name}"] .msg`);
  if (msg) {
    msg.className = 'msg ' + (ok ? 'ok' : 'error');
    msg.textContent = text;
  }
}

async function apply(item, input, msg) {
  const text = input.value;
  // The server checks the value against what the device holds now; one that
  // does not fit comes back with why, and nothing was sent. With the value
  // this row shows: when another view changed it meanwhile, nothing is sent
  // and the answer (409) holds the value now.
  const unknown = item.state === 'notRead' || item.state === 'notCurrent';
  const {status, json} = await api('POST', '/api/edit',
                                   {name: item.name, value: text, shown: unknown ? null : item.value});
  if (status === 409 && json.current) {
    await reload();
    const now = json.current.shown + (json.current.unit ? ' ' + json.current.unit : '');
    rowMessage(item.name, false, `${item.label}: ${json.reason}: ${now} (not sent)`);
    return;
  }
  if (json.error) {
    msg.className = 'msg error';
    msg.textContent = `${item.label}: ${json.reason || json.error} (not sent)`;
    return;
  }
  const r = resultText(json);
  await reload();
  rowMessage(item.name, r.ok, r.text);
}

function variableRow(item) {
  const msg = el('div', {class: 'msg'});
  const input = editorFor(item);
  const help = el('div', {class: 'help', hidden: true}, item.editor.help || '');
  // A value the host does not hold from the device is not shown as its.
  const unknown = item.state === 'notRead' || item.state === 'notCurrent';
  const shown = unknown ? (item.state === 'notRead' ? '(not read)' : '(not current)')
    : item.text !== undefined ? item.text : item.shown !== undefined ? item.shown : item.value;
  const apply_ = item.readOnly || item.editor.code === 5 ? null
    : el('button', {class: 'apply', onclick: () => apply(item, input, msg)}, 'Apply');
  return el('tr', {'data-name': item.name, 'data-readonly': item.readOnly ? 'true' : 'false',
                   'data-state': item.state || ''},
    el('td', {class: 'label'}, item.label || item.name,
       item.editor.help ? el('button', {class: 'help-toggle', title: 'help',
                                        onclick: () => { help.hidden = !help.hidden; }}, '?') : null,
       help),
    el('td', {class: 'value'}, el('span', {class: 'shown'}, shown)),
    el('td', {class: 'unit'}, item.unit || ''),
    el('td', {class: 'edit'}, input, apply_,
       item.readOnly ? el('span', {class: 'ro'}, ' ' + (item.why || 'read-only')) : null, msg));
}

function renderPage(page) {
  $('page-title').textContent = page.label;
  const rows = [];
  for (const item of page.items) {
    if (item.kind === 'variable') rows.push(variableRow(item));
    else if (item.kind === 'menu') {
      rows.push(el('tr', {}, el('td', {colspan: 4},
        el('a', {href: '#', 'data-menu': item.menu,
                 onclick: (e) => { e.preventDefault(); openPage(item.menu); }}, '▸ ' + item.label))));
    } else if (item.kind === 'method') {
      rows.push(el('tr', {'data-method': item.name}, el('td', {colspan: 4},
        el('button', {class: 'method', 'data-method': item.name,
                      onclick: () => startJob('method', item.name, item.label)}, item.label),
        item.help ? el('span', {class: 'small'}, ' ' + item.help) : null)));
    }
  }
  $('page').replaceChildren(el('table', {class: 'items'}, el('tbody', {}, rows)));
}

async function openPage(menu) {
  currentMenu = menu;
  view = 'page';
  await reload();
}

// ---- linearisation table

function curve(points, t) {
  // Point 0 is the table's origin; the others count once they are set.
  const used = points.filter((p, i) => i === 0 || p.level !== 0 || p.volume !== 0);
  const W = 420, H = 300, P = 40;
  const xs = used.map((p) => p.volume), ys = used.map((p) => p.level);
  const maxX = Math.max(1, ...xs), maxY = Math.max(1, ...ys);
  const sx = (v) => P + (W - 2 * P) * v / maxX, sy = (v) => H - P - (H - 2 * P) * v / maxY;
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('id', 'curve');
  svg.setAttribute('width', W);
  svg.setAttribute('height', H);
  svg.setAttribute('viewBox', `0 0 ${W} ${H}`);
  const add = (tag, attrs, text) => {
    const e = document.createElementNS(ns, tag);
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
    if (text !== undefined) e.textContent = text;
    svg.append(e);
    return e;
  };
  add('line', {x1: P, y1: H - P, x2: W - P, y2: H - P, stroke: '#888'});
  add('line', {x1: P, y1: P, x2: P, y2: H - P, stroke: '#888'});
  add('text', {x: W - P, y: H - 8, 'text-anchor': 'end'}, `volume ${t.volumeUnit || ''} (max ${maxX})`);
  add('text', {x: 4, y: P - 10}, `level ${t.levelUnit || ''} (max ${maxY})`);
  const pts = used.map((p) => `${sx(p.volume).toFixed(1)},${sy(p.level).toFixed(1)}`).join(' ');
  add('polyline', {points: pts});
  for (const p of used) add('circle', {cx: sx(p.volume), cy: sy(p.level), r: 3});
  return svg;
}

function renderTable(t) {
  $('page-title').textContent = 'Linearisation';
  const rows = t.points.map((p, i) => el('tr', {},
    el('td', {}, i),
    el('td', {}, el('input', {'data-point': 'x' + i, value: p.level,
                              onchange: (e) => editPoint(p.x, p.level, e.target)})),
    el('td', {}, el('input', {'data-point': 'y' + i, value: p.volume,
                              onchange: (e) => editPoint(p.y, p.volume, e.target)}))));
  const grid = el('table', {id: 'table-grid', class: 'items'},
    el('thead', {}, el('tr', {}, el('th', {}, '#'), el('th', {}, `level ${t.levelUnit}`),
                       el('th', {}, `volume ${t.volumeUnit}`))),
    el('tbody', {}, rows));
  const verdict = el('div', {id: 'verdict'},
    t.verdict.map((v) => el('div', {}, `${v.label}: `, el('b', {}, v.shown))));
  $('page').replaceChildren(
    el('div', {}, el('button', {id: 'table-read', onclick: () => startJob('readTable', '', jobTitles.readTable)},
                     'Read from device'), ' ',
       el('button', {id: 'table-write', onclick: () => confirmTransfer('writeTable')},
          'Write to device'),
       el('div', {id: 'table-msg', class: 'msg'})),
    verdict,
    el('div', {class: 'two'}, grid, curve(t.points, t)));
}

async function editPoint(name, shown, input) {
  const {status, json} = await api('POST', '/api/edit', {name, value: input.value, shown});
  const r = status === 409 && json.current
    ? {ok: false, text: `${json.reason}: ${json.current.shown} (not sent)`}
    : json.error ? {ok: false, text: `${json.reason || json.error} (not sent)`} : resultText(json);
  await reload();
  $('table-msg').className = 'msg ' + (r.ok ? 'ok' : 'error');
  $('table-msg').textContent = r.text;
}

// ---- diagnostics

function renderDiagnostics(d) {
  $('page-title').textContent = 'Diagnostics';
  const valueRows = (items) => items.filter((i) => i).map((i) => el('tr', {'data-name': i.name},
    el('td', {class: 'label'}, i.label), el('td', {class: 'value'},
      i.state === 'notRead' ? '(not read)' : i.state === 'notCurrent' ? '(not current)'
        : i.text !== undefined ? i.text : i.shown !== undefined ? i.shown : i.value),
    el('td', {class: 'unit'}, i.unit || '')));
  $('page').replaceChildren(
    el('button', {id: 'diag-refresh', onclick: async () => {
      const {status, json} = await api('POST', '/api/diagnostics');
      if (status === 200) renderDiagnostics(json);
    }}, 'Refresh'),
    el('h3', {}, 'Device status'),
    el('div', {id: 'diag-status'}, `0x${d.header.status.toString(16).padStart(2, '0')} `,
       d.header.statusTexts.join('; ')),
    el('h3', {}, 'Transmitter status'),
    el('table', {class: 'items', id: 'diag-bytes'}, el('tbody', {}, d.statusBytes.map((b) =>
      el('tr', {}, el('td', {}, `byte ${b.byte}`), el('td', {}, `0x${b.value.toString(16)}`),
         el('td', {}, b.texts.join('; ')))))),
    el('h3', {}, 'Errors'),
    el('table', {class: 'items', id: 'diag-errors'}, el('tbody', {}, valueRows(d.errors))),
    el('h3', {}, 'Measured values'),
    el('table', {class: 'items', id: 'diag-measured'}, el('tbody', {}, valueRows(d.measured))));
}

// ---- jobs: methods, upload, download, table transfers

function showDialog(title) {
  $('dialog').hidden = false;
  $('dialog-title').textContent = title;
  $('dialog-text').textContent = '';
  $('dialog-result').replaceChildren();
  $('progress').hidden = true;
  $('progress-text').textContent = '';
  for (const b of ['dialog-yes', 'dialog-abort', 'dialog-close']) $(b).hidden = true;
}

function jobResult(result) {
  const parts = [];
  if (result.error) parts.push(el('p', {class: 'msg error'}, result.error));
  if (result.ended) parts.push(el('p', {id: 'job-ended'}, result.ended));
  const op = result.operation;
  if (op) {
    parts.push(el('p', {id: 'job-ended'}, op.headline));
    if (op.reason && op.reason !== op.headline) {
      parts.push(el('p', {class: 'msg error', id: 'job-reason'}, op.reason));
    }
    const writes = (op.writes || []).filter((w) => w.result !== 'notSent');
    if (writes.length) {
      parts.push(el('table', {class: 'items', id: 'job-writes'}, el('tbody', {}, writes.map((w) =>
        el('tr', {}, el('td', {}, w.label),
           el('td', {}, (w.shownBefore !== undefined ? w.shownBefore + ' → ' : '') + w.shownAfter +
                        (w.unit ? ' ' + w.unit : '')),
           el('td', {}, writeResult(w)))))));
    }
  }
  if ((result.methods || []).length) {
    parts.push(el('p', {class: 'small', id: 'job-methods'}, result.methods.map(
      (m) => m.label + (m.aborted ? ' (aborted)' : '')).join(' · ')));
  }
  for (const r of result.refusals || []) {
    parts.push(el('p', {class: 'msg error'}, `${r.label || r.variable}: response code ` +
                                             `${r.responseCode}${r.text ? ' ' + r.text : ''}`));
  }
  return parts;
}

async function followJob(id) {
  for (;;) {
    const {json} = await api('GET', '/api/job');
    if (json.id !== id) return;
    if (json.progress) {
      $('progress').hidden = false;
      $('progress').max = Math.max(1, json.progress.total);
      $('progress').value = json.progress.done;
      $('progress-text').textContent =
        `${json.progress.phase}: ${json.progress.done} / ${json.progress.total} ${json.progress.what}`;
    }
    if (json.state === 'prompt') {
      $('dialog-text').textContent = json.prompt;
      $('dialog-yes').textContent = json.choices.yes;
      $('dialog-abort').textContent = json.choices.abort;
      $('dialog-yes').hidden = $('dialog-abort').hidden = false;
      await new Promise((resolve) => {
        const answer = async (a) => {
          $('dialog-yes').hidden = $('dialog-abort').hidden = true;
          $('dialog-text').textContent = '';
          await api('POST', '/api/answer', {answer: a});
          resolve();
        };
        $('dialog-yes').onclick = () => answer('yes');
        $('dialog-abort').onclick = () => answer('abort');
      });
      continue;
    }
    if (json.state === 'done') {
      $('dialog-result').replaceChildren(...jobResult(json.result));
      if (json.progress) $('progress').value = $('progress').max;
      $('dialog-close').hidden = false;
      return;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The dialog titles of the transfers (a method's is its label).
const jobTitles = {upload: 'Upload', download: 'Download', readTable: 'Read table',
                   writeTable: 'Write table'};

// A job that runs, or waits at its prompt, when the page is opened (or
// reloaded): its dialog again, with the prompt, followed to its end.
async function resumeJob() {
  const {json} = await api('GET', '/api/job');
  if (json.state !== 'running' && json.state !== 'prompt') return;
  showDialog(json.label || jobTitles[json.kind] || json.kind);
  await followJob(json.id);
}

// A download or a table write: first what it would change on the device
// (each value the host holds at another value than the device gave, the
// switch to the table), asked about; then the transfer, if the answer is yes.
async function confirmTransfer(kind) {
  showDialog(jobTitles[kind]);
  const {status, json} = await api('GET', '/api/preview?kind=' + kind);
  if (status !== 200) {
    $('dialog-text').textContent = json.error || 'busy';
    $('dialog-close').hidden = false;
    return;
  }
  const parts = [];
  if (json.changes.length) {
    parts.push(el('p', {}, 'Changes on the device:'));
    parts.push(el('table', {class: 'items', id: 'preview-changes'}, el('tbody', {},
      json.changes.map((c) => el('tr', {'data-name': c.variable},
        el('td', {}, c.label),
        el('td', {}, `${c.device} → ${c.host}${c.unit ? ' ' + c.unit : ''}`))))));
  } else {
    parts.push(el('p', {id: 'preview-none'}, 'No value differs from what the device gave.'));
  }
  for (const n of json.notes) parts.push(el('p', {class: 'msg'}, n));
  $('dialog-result').replaceChildren(...parts);
  $('dialog-yes').textContent = 'Yes';
  $('dialog-abort').textContent = 'Cancel';
  $('dialog-yes').hidden = $('dialog-abort').hidden = false;
  const go = await new Promise((resolve) => {
    $('dialog-yes').onclick = () => resolve(true);
    $('dialog-abort').onclick = () => resolve(false);
  });
  if (!go) {
    $('dialog').hidden = true;
    return;
  }
  await startJob(kind, '', jobTitles[kind]);
}

async function startJob(kind, name, title) {
  showDialog(title);
  const {status, json: started} = await api('POST', '/api/start', {kind, name});
  if (status !== 200) {
    $('dialog-text').textContent = started.error;
    $('dialog-close').hidden = false;
    return;
  }
  const {json} = await api('GET', '/api/job');
  await followJob(json.id);
}

// ---- the whole

// Loads the header, tree and view afresh; a reload that a later one overtook
// shows nothing. `data-ready` on the body counts the reloads that finished.
let generation = 0;
async function reload() {
  const mine = ++generation;
  const state = await api('GET', '/api/state');
  if (mine !== generation) return;
  if (state.status === 200) loadState(state.json);
  const path = view === 'page' ? '/api/page?menu=' + encodeURIComponent(currentMenu)
    : view === 'table' ? '/api/table' : '/api/diagnostics';
  const render = view === 'page' ? renderPage : view === 'table' ? renderTable : renderDiagnostics;
  const {status, json} = await api('GET', path);
  if (mine !== generation) return;
  if (status === 200) render(json);
  document.body.dataset.ready = String(mine);
}

$('icon-device').src = '/icons/device.ico?token=' + encodeURIComponent(token);
$('icon-manufacturer').src = '/icons/manufacturer.ico?token=' + encodeURIComponent(token);
$('lang').value = lang;
$('lang').addEventListener('change', (e) => { lang = e.target.value; reload(); });
$('do-upload').onclick = () => startJob('upload', '', jobTitles.upload);
$('do-download').onclick = () => confirmTransfer('download');
$('show-table').onclick = () => { view = 'table'; reload(); };
$('show-diagnostics').onclick = () => { view = 'diagnostics'; reload(); };
$('dialog-close').onclick = () => { $('dialog').hidden = true; reload(); };
reload();
resumeJob();
