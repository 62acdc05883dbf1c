# Precompiled headers: most sources spend more time reading the toolkit's and
# the standard library's headers than compiling their own code. Each list
# below is compiled once per build, in a target of its own, and every other
# target reuses it (REUSE_FROM), so that no library or test compiles these
# headers again.
#
# GCC takes a precompiled header only where the command line defines every
# macro that was defined when it was made, with the same value. The makers
# therefore define no more than every user does: QT_CORE_LIB and the build
# type's QT_NO_DEBUG (through Qt6::Core), and for the tests
# GTEST_HAS_PTHREAD; the other modules give only their include folders. QtTest
# stays out: its headers read QT_TESTCASE_SOURCEDIR, which differs between
# test folders. -Winvalid-pch, with -Werror, fails the build where a header is
# not taken.
#
# The program's list holds the widget headers for every target that builds on
# Qt, even one that links QtCore alone, so a source can use a class it never
# includes, or one of a module its library does not link. A build configured
# with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON shows both; the sanitizer build
# (scripts/sanitize.sh) is configured so.

set(QB_PCH_PROGRAMMA
  <algorithm> <functional> <map> <memory> <optional> <string> <vector>
  <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash>
  <QObject> <QPointer> <QString> <QStringList> <QVariant>
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QPlainTextEdit>
  <QPushButton> <QRadioButton> <QVBoxLayout> <QWidget>)
# The tests' list also holds the printers of Qt's values, which must come
# before every source that builds on tests/support (see MostraQt.h).
set(QB_PCH_PROVE ${QB_PCH_PROGRAMMA}
  <gtest/gtest.h> ${CMAKE_SOURCE_DIR}/tests/support/MostraQt.h)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/qb_pch.cpp CONTENT "")

# qb_pch_maker(<name> HEADERS ... [LIBS ...]): the target that compiles one list.
function(qb_pch_maker name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/qb_pch.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE Qt6::Core ${ARG_LIBS})
  target_include_directories(${name} SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

qb_pch_maker(qb_pch_programma HEADERS ${QB_PCH_PROGRAMMA})
qb_pch_maker(qb_pch_prove HEADERS ${QB_PCH_PROVE} LIBS GTest::gtest)
# Made with the optimisation of the tests that take it.
target_compile_options(qb_pch_prove PRIVATE ${QB_OPZIONI_PROVE})

# TRUE in <out> when <target> is <lib>, or links it directly or through a
# library that passes it on (and with it its definitions).
function(qb_builds_on target lib out)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(libs ${target} LINK_LIBRARIES)
  set(queue ${target} ${libs})
  set(seen)
  while(queue)
    list(POP_FRONT queue next)
    if(next STREQUAL lib)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET "${next}" AND NOT next IN_LIST seen AND NOT next STREQUAL target)
      list(APPEND seen ${next})
      get_target_property(passed ${next} INTERFACE_LINK_LIBRARIES)
      if(passed)
        list(FILTER passed EXCLUDE REGEX "^\\$<LINK_ONLY:")
        list(APPEND queue ${passed})
      endif()
    endif()
  endwhile()
endfunction()

# Every target of <folder> and below takes the tests' precompiled header when
# it builds on tests/support, the program's when it builds on Qt, none
# otherwise.
function(qb_use_precompiled_headers folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^qb_pch_")
      continue()
    endif()
    qb_builds_on(${target} qb_testsupport test)
    qb_builds_on(${target} Qt6::Core qt)
    if(test)
      target_precompile_headers(${target} REUSE_FROM qb_pch_prove)
    elseif(qt)
      target_precompile_headers(${target} REUSE_FROM qb_pch_programma)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    qb_use_precompiled_headers(${subfolder})
  endforeach()
endfunction()
