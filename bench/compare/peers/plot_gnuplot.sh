#!/bin/sh
# The display window's polar chart at 3 dB a division, drawn with gnuplot (pngcairo, svg, pdfcairo):
# the same two own point files, interpolated to whole degrees by levels.awk, in dB down to -30,
# rings every 3 dB, radials every 5 degrees, labels every 10, zero at the top turning clockwise.
# Usage: plot_gnuplot.sh A.hor B.ver OUT.png|OUT.svg|OUT.pdf
here=$(dirname "$0")
a=$1 b=$2 out=$3
case $out in
  *.png) terminal="pngcairo size 631,407 font ',7'" ;;
  *.svg) terminal="svg size 631,407 font ',7'" ;;
  *.pdf) terminal="pdfcairo size 6.57in,4.24in font ',7'" ;;
esac
exec gnuplot -e "
set terminal $terminal; set output '$out';
set polar; set angles degrees; set theta top clockwise; set size square;
unset border; unset xtics; unset ytics; unset key;
set rrange [-30:0]; set rtics 3 scale 0; set ttics 0,10 scale 0;
set grid r polar 5 lt 1 lc rgb 'cyan' lw 0.5;
plot '< awk -f $here/levels.awk $a' using 1:2 with lines lc rgb 'blue',
     '< awk -f $here/levels.awk $b' using 1:2 with lines lc rgb 'red'"
