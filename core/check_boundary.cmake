# Fails when a source of the engine (core/, catalogue/, texts/) includes Qt Gui or Widgets
# or a header of the window folders. Run by the pipeloss_engine_boundary target.
file(GLOB_RECURSE _sources ${ROOT}/core/*.h ${ROOT}/core/*.cpp ${ROOT}/catalogue/*.h
     ${ROOT}/catalogue/*.cpp ${ROOT}/texts/*.h ${ROOT}/texts/*.cpp)
set(_bad "#[ \t]*include[ \t]*[<\"](QtGui/|QtWidgets/|QtCharts/|QtPrintSupport/|main/|ui/|settings/|windows/|app/)")
set(_widgetish "#[ \t]*include[ \t]*<Q(Widget|Application|GuiApplication|Painter|Pixmap|Image|Icon|Font|Color|Palette|Clipboard|LineEdit|Label|ComboBox|Dialog)>")
set(_found "")
foreach(_file IN LISTS _sources)
  file(STRINGS ${_file} _lines REGEX "#[ \t]*include")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "${_bad}" OR _line MATCHES "${_widgetish}")
      file(RELATIVE_PATH _rel ${ROOT} ${_file})
      string(APPEND _found "\n  ${_rel}: ${_line}")
    endif()
  endforeach()
endforeach()
if(_found)
  message(FATAL_ERROR "The engine must not include window code:${_found}")
endif()
