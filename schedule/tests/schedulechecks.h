// Shared by the schedule window's tests: lists written to a private folder,
// and elcal's own answers for them (its results by name, its messages).
#pragma once

#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "elcal/tests/runelcal.h"

// A feeder list with good rows of every status, a bad field, a quoting
// error and a row with too many fields.
inline const std::string feederList =
    "name,system,voltage,current,material,length,wire,runs,maxdrop,note\r\n"
    "LP-1,3,208,40,cu,100,auto,1,3,north\r\n"
    "LP-2,1,120,15,cu,80,12 AWG,1,3,\r\n"
    "LP-3,3,480,148,al,250,auto,auto,2,\"quoted, note\"\r\n"
    "bad-1,3,208,-5,cu,100,auto,1,3,x\r\n"
    "bad-2,3,208,\"1\"0,cu,100,auto,1,3,x\r\n"
    "bad-3,3,208,10,cu,100,auto,1,3,x,surplus\r\n"
    "LP-4,3,480,546,cu,10,auto,1,3,\r\n";

inline const std::string roomList =
    "name,length,width,height,unit,level,lumens,lamps,cu,photometry\n"
    "office,30,20,6,ft,50,3000,2,0.6,\n"
    "lab,12,8,2.5,m,500,3000,2,,spot.ies\n"
    "bad,12,-8,2.5,m,500,3000,2,0.6,\n";

inline std::string writeList(const QTemporaryDir& dir, const QString& name, const std::string& text)
{
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// elcal's records of a list file by name, each as column -> text.
inline std::map<std::string, std::map<std::string, std::string>> elcalResults(const std::string& command,
                                                                              const std::string& path)
{
    const ElcalRun run = runElcal({command, "--csv", path});
    std::map<std::string, std::map<std::string, std::string>> byName;
    const std::vector<std::string> header = split(run.out.substr(0, run.out.find("\r\n")), ',');
    for (const auto& record : csvRecords(run.out)) {
        std::map<std::string, std::string> named;
        for (std::size_t i = 0; i < header.size() && i < record.size(); ++i)
            named[header[i]] = record[i];
        byName[record[0]] = named;
    }
    return byName;
}
