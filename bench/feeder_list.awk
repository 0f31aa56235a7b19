# Writes a feeder list of N rows (awk -v rows=N -f feeder_list.awk): every
# system, material, conduit, rating, code, insulation and unit, loads from
# 1 A to about 1200 A, lengths up to 900; a third of the rows ask for the
# wire ("auto"), a tenth for the runs, a third give the power instead of the
# current; every load kind and terminal rating.
BEGIN {
    if (rows == "") rows = 100000
    split("14 AWG,12 AWG,10 AWG,8 AWG,6 AWG,4 AWG,3 AWG,2 AWG,1 AWG,1/0 AWG,2/0 AWG,3/0 AWG,4/0 AWG,250 MCM,300 MCM,350 MCM,400 MCM,500 MCM,600 MCM,750 MCM,1000 MCM", sizes, ",")
    split("120,208,240,277,347,480,600", volts, ",")
    split("0.8,0.9,1", pfs, ",")
    print "name,system,voltage,current,power,pf,material,conduit,rating,code,insulation,runs,length,unit,wire,maxdrop,load,terminals"
    split("general,continuous,motor", loads, ",")
    for (i = 0; i < rows; i++) {
        material = (i % 5 == 0) ? "al" : "cu"
        if (i % 3 == 0)
            wire = "auto"
        else
            wire = sizes[(material == "al" ? 2 : 1) + i % (material == "al" ? 20 : 21)]
        current = 1 + (i * 37) % 1200 / 3.0
        load = (i % 3 == 1) ? sprintf(",%.1f", current * 208) : sprintf("%.2f,", current)
        runs = (i % 10 == 5) ? "auto" : 1 + i % 6
        printf "F%06d,%d,%s,%s,%s,%s,%s,%d,%s,%s,%s,%.1f,%s,%s,%s,%s,%d\n", i, (i % 4 == 0) ? 1 : 3,
               volts[1 + i % 7], load, pfs[1 + i % 3], material,
               (i % 7 == 0) ? "nonmagnetic" : "magnetic", (i % 2) ? 75 : 90, (i % 11 == 0) ? "cec" : "nec",
               (i % 13 == 0) ? "thin" : "xlpe", runs, (i * 7) % 9000 / 10.0, (i % 9 == 0) ? "m" : "ft",
               wire, (i % 17 == 0) ? 5 : 3, loads[1 + i % 3], (i % 8 == 3) ? 90 : 75
    }
}
