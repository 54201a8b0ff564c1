// One line of figures for a series of times in milliseconds.
export function summary(name, times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
    : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  const ms = (value) => value.toFixed(2).padStart(8);
  return `${name.padEnd(30)} median ${ms(median)} ms   min ${ms(sorted[0])}   p90 ${ms(at(0.9))}   max ${ms(sorted.at(-1))}`;
}
