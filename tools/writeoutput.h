// The build-time generators write their sources through this, so a failed run never leaves a
// half-written source behind for the next build to compile.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

inline void writeOutput(const std::string &path, const std::string &content)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << content) || !out.flush())
            throw std::runtime_error("cannot write '" + temporary + "'");
    }
    std::filesystem::rename(temporary, path);
}
