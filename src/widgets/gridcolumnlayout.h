#pragma once

namespace kovra::ini {
class IniFile;
}

namespace kovra::widgets {

class DataGrid;

// A grid's column layout kept in an INI-form file: for each column its position, width and
// visibility, and the sorting. The filter is not kept.
//
//     [Column EVRAK_NO]      [Sort]
//     Position=0             Column=TARIH
//     Width=80               Order=Descending
//     Visible=1
class GridColumnLayout
{
public:
    // False at the first write that fails; file.errorString() names the file and the cause.
    static bool save(const DataGrid &grid, ini::IniFile &file);
    // What the file does not hold, or holds in a form it cannot be, stays as it is. Returns
    // whether the file held a layout.
    static bool restore(DataGrid &grid, const ini::IniFile &file);
};

} // namespace kovra::widgets
