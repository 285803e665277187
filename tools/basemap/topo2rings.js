#!/usr/bin/env node
// Land polygons of a TopoJSON topology (such as land-110m.json of the
// world-atlas package, Natural Earth data) as plain text for make-plani:
//
//   node topo2rings.js land-110m.json > land-110m.rings
//
// Output: "arc <n>" then n lines "<lon> <lat>" for every arc, once; then
// "polygon" for every polygon and "ring <a> <b> ..." for each of its rings,
// the ring's arcs in order (~i: arc i reversed, as in TopoJSON).
'use strict';
const fs = require('fs');

const topo = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const t = topo.transform;
const out = [];
topo.arcs.forEach((arc) => {
  let x = 0, y = 0;
  out.push(`arc ${arc.length}`);
  for (const p of arc) {
    if (t) { x += p[0]; y += p[1]; } else { x = p[0]; y = p[1]; }
    const lon = t ? x * t.scale[0] + t.translate[0] : x;
    const lat = t ? y * t.scale[1] + t.translate[1] : y;
    out.push(`${lon.toFixed(6)} ${lat.toFixed(6)}`);
  }
});
function polygon(rings) {
  out.push('polygon');
  for (const ring of rings) out.push('ring ' + ring.map((i) => (i < 0 ? `~${~i}` : `${i}`)).join(' '));
}
for (const name of Object.keys(topo.objects)) {
  const walk = (g) => {
    if (g.type === 'GeometryCollection') g.geometries.forEach(walk);
    else if (g.type === 'Polygon') polygon(g.arcs);
    else if (g.type === 'MultiPolygon') g.arcs.forEach(polygon);
  };
  walk(topo.objects[name]);
}
process.stdout.write(out.join('\n') + '\n');
