#pragma once
// How the writes of an open data file reach the disk (data_file.h): at once,
// or gathered and written out whole when the file is closed.

enum class FileWrites { Through, Gathered };
