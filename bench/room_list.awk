# Writes a room list of N rows (awk -v rows=N -f room_list.awk): rooms of
# 8 to 60 by 6 to 40 in feet and in metres, every lamp count to 3, CUs from
# .45 to .74, levels in fc and in lux, watts with an allowance on three rows
# of four; a third of the rows give a spacing criterion from 0.6 to 1.4, so
# that their grid is searched under it.
BEGIN {
    if (rows == "") rows = 200000
    print "name,length,width,height,unit,lumens,lamps,cu,level,watts,maxwatts,sc"
    for (i = 0; i < rows; i++) {
        metric = i % 2
        printf "room %d,%d,%d,%.1f,%s,%d,%d,.%d,%d,%d,%s,%s\n", i, 8 + i % 53, 6 + i % 35,
               (metric ? 1.5 : 5) + (i % 5) * (metric ? 0.3 : 1), metric ? "m" : "ft", 2000 + i % 1500,
               1 + i % 3, 45 + i % 30, metric ? 300 + i % 400 : 30 + i % 40, 20 + i % 60,
               (i % 4) ? (metric ? "11" : "1.1") : "", (i % 3 == 0) ? sprintf("%.1f", 0.6 + (i % 9) / 10) : ""
    }
}
