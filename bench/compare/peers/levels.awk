# The whole-degree levels of an own point file in dB (down to -30) against its maximum, one
# "angle dB" line a degree. For the gnuplot peer.
BEGIN { RS = "\r\n" }
NR > 2 && NR % 2 == 1 { if ($0 == "") exit; angle = $0 + 0 }
NR > 2 && NR % 2 == 0 { n++; A[n] = angle; V[n] = $0 + 0 }
END {
  for (i = 1; i < n; i++)
    for (d = A[i]; d <= A[i + 1] && d <= 360; d++)
      L[int(d)] = (A[i] == A[i + 1]) ? V[i + 1] : V[i] + (V[i + 1] - V[i]) * (d - A[i]) / (A[i + 1] - A[i])
  top = 0
  for (d = 0; d <= 360; d++) if (L[d] > top) top = L[d]
  for (d = 0; d <= 360; d++) {
    db = (L[d] > 0) ? 20 * log(L[d] / top) / log(10) : -30
    print d, (db < -30 ? -30 : db)
  }
}
