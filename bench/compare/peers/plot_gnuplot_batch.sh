#!/bin/sh
# A catalogue of charts in one gnuplot script: each own point file's polar chart at 3 dB a division,
# drawn as plot_gnuplot.sh draws it (one pattern a chart), into OUTDIR/<name>.png.
# Usage: plot_gnuplot_batch.sh OUTDIR FILE...
here=$(dirname "$0")
out=$1
shift
mkdir -p "$out"
{
  echo "set terminal pngcairo size 631,407 font ',7'"
  echo "set polar; set angles degrees; set theta top clockwise; set size square"
  echo "unset border; unset xtics; unset ytics; unset key"
  echo "set rrange [-30:0]; set rtics 3 scale 0; set ttics 0,10 scale 0"
  echo "set grid r polar 5 lt 1 lc rgb 'cyan' lw 0.5"
  for file in "$@"; do
    name=$(basename "$file" .hor)
    echo "set output '$out/$name.png'"
    echo "plot '< awk -f $here/levels.awk $file' using 1:2 with lines lc rgb 'blue'"
  done
} | exec gnuplot
