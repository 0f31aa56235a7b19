# Writes a random feeder or room list with a fixed seed, for comparing two
# builds of elcal row by row:
#   awk -v kind=feeders -v rows=10000 -v seed=25 -f random_lists.awk
#   awk -v kind=rooms -v rows=10000 -v seed=25 -v photometry=DIR -f random_lists.awk
# Every column is given or left empty at random, each with good values, the
# spellings of its options and bad values (about one row in ten is bad).
# Rooms take their photometric files from DIR (broken.ies among them).
function pick(list,    n, a) { n = split(list, a, "|"); return a[1 + int(rand() * n)] }
function maybe(p, value) { return rand() < p ? value : "" }
function num(lo, hi, decimals) { return sprintf("%." decimals "f", lo + rand() * (hi - lo)) }
function bad(p, good, wrong) { return rand() < p ? pick(wrong) : good }
BEGIN {
    if (rows == "") rows = 10000
    srand(seed == "" ? 25 : seed)
    if (kind == "rooms") rooms(); else feeders()
}
function feeders(    i, power, cur, wire) {
    print "name,system,voltage,current,power,pf,material,conduit,rating,code,insulation,runs,length,unit,wire,maxdrop,load,terminals,edition,ambient,conductors"
    for (i = 0; i < rows; i++) {
        power = rand() < 0.3
        cur = power ? "" : bad(0.01, num(0.5, rand() < 0.2 ? 3000 : 400, pick("0|1|2")), "0|-5|x|1e9|")
        wire = pick("auto||auto|14 AWG|12|10 AWG|8|#6|4 AWG|3|2 AWG|1|1/0|2/0 AWG|3/0|4/0 AWG|250 MCM|300 kcmil|350|400 MCM|500kcmil|600 MCM|750 MCM|1000 MCM|AUTO")
        printf "%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s\n",
            maybe(0.95, rand() < 0.1 ? "\"LP, " i "\"" : "F-" i pick("||||||||||||||| main|é|\"")),
            bad(0.005, maybe(0.7, pick("3|1|3|1.0")), "2|three"),
            bad(0.005, pick("120|208|240|277|480|600|" num(24, 13000, 1)), "0|-1|20000|volts"),
            cur,
            power ? bad(0.01, num(100, 900000, pick("0|1")), "0|x") : (rand() < 0.003 ? "100" : ""),
            bad(0.005, maybe(0.5, pick("0.8|0.9|1|.80|1.0")), "0.7|pf"),
            bad(0.005, maybe(0.6, pick("cu|al|CU|Al")), "fe"),
            bad(0.005, maybe(0.5, pick("magnetic|nonmagnetic|Magnetic")), "steel"),
            bad(0.005, maybe(0.5, pick("75|90")), "60|105"),
            bad(0.005, maybe(0.5, pick("nec|nec|nec|nec|cec|NEC")), "iec"),
            bad(0.005, maybe(0.4, pick("xlpe|thin")), "paper"),
            bad(0.01, maybe(0.5, pick("1|2|3|4|6|auto|auto|5")), "0|7|1.5"),
            bad(0.005, pick("0|" num(1, 400, pick("0|1|2")) "|" num(1, 2000, 0) "|" num(1, 9999, 1)), "-1|10000|x|"),
            bad(0.003, maybe(0.5, pick("ft|m|FT")), "yd"),
            bad(0.01, wire, "5 AWG|13|abc|2000 MCM"),
            bad(0.005, maybe(0.6, pick("3|5|2|1.5|" num(0.5, 10, 2))), "0|100|x"),
            bad(0.005, maybe(0.5, pick("general|continuous|motor")), "heater"),
            bad(0.005, maybe(0.5, pick("60|75|90")), "50"),
            bad(0.005, maybe(0.4, pick("2023|1996")), "2020"),
            bad(0.005, maybe(0.4, pick("30|" int(-40 + rand() * 125) "|" num(-40, 85, 1))), "90|-41|hot"),
            bad(0.005, maybe(0.4, pick("3|2|" int(1 + rand() * 60) "|4|6|7|9|10|20|21|30|31|40|41|100")), "0|101|2.5")
    }
}
function rooms(    i, photo, unit, watts) {
    print "name,length,width,height,unit,lumens,lamps,cu,lld,ldd,level,levelunit,watts,sc,maxwatts,photometry,ceiling,walls,floor"
    for (i = 0; i < rows; i++) {
        photo = rand() < 0.3 ? photometry "/" pick("spot.ies|spot.ldt|spike10.ies|spot.ies|broken.ies|none.ies") : ""
        unit = maybe(0.7, pick("ft|m|M"))
        watts = bad(0.005, maybe(0.5, num(10, 400, pick("0|1"))), "-1|w")
        printf "%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s\n",
            maybe(0.95, rand() < 0.1 ? "\"Hall, " i "\"" : "R-" i pick("||||||||||||||| east|\"")),
            bad(0.005, num(1, rand() < 0.1 ? 900 : 80, pick("0|1|2")), "0|-3|x|"),
            bad(0.005, num(1, rand() < 0.1 ? 900 : 60, pick("0|1|2")), "0|y|"),
            bad(0.005, num(rand() < 0.1 ? 0.1 : 1, rand() < 0.1 ? 100 : 15, pick("0|1|2")), "0|-1|"),
            bad(0.003, unit, "yd"),
            bad(0.005, maybe(0.6, int(200 + rand() * 40000)), "0|x"),
            bad(0.005, maybe(0.6, pick("1|2|3|4")), "0|1.5|99"),
            photo != "" && rand() < 0.97 ? "" : bad(0.01, maybe(0.6, pick(".45|.5|0.62|.74|1|" num(0.1, 1.5, 2))), "0|2|x"),
            bad(0.005, maybe(0.5, pick(".85|.9|0.95|1|" num(0.3, 1, 2))), "0|3"),
            bad(0.005, maybe(0.5, pick(".85|.9|0.8|" num(0.3, 1, 2))), "0|x"),
            bad(0.005, maybe(0.8, pick("30|50|75|300|500|750|" num(1, 2000, pick("0|1")))), "0|-5|1e12"),
            bad(0.003, maybe(0.4, pick("fc|lux|FC")), "nits"),
            watts,
            bad(0.005, maybe(0.4, pick("1.5|1.2|1|0.8|" num(0.3, 2, 1))), "0|x"),
            watts == "" && photo == "" ? "" : bad(0.005, maybe(0.6, pick("1.1|0.9|11|8|" num(0.2, 20, 1))), "-1|z"),
            photo,
            bad(0.005, maybe(0.4, pick("80|70|50|0|" int(rand() * 99))), "0.8|100|-1"),
            bad(0.005, maybe(0.4, pick("50|30|10|" int(rand() * 99))), "0.5|x"),
            bad(0.005, maybe(0.4, pick("20|10|0|" int(rand() * 99))), "0.2|100")
    }
}
