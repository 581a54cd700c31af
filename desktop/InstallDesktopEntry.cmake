# Run by `cmake --install`: writes the desktop entry with the installed program's whole path
# in Exec, so that the menu starts the game whether or not PREFIX/bin is on the PATH. The
# prefix is known only now (--prefix may change it); DESTDIR is honoured by file(INSTALL).
# Set by the install rule: GLIMMER_ENTRY_IN, GLIMMER_ENTRY_DIR, GLIMMER_BINDIR, GLIMMER_APPLICATIONS_DIR.
foreach(dir GLIMMER_BINDIR GLIMMER_APPLICATIONS_DIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()

# Exec's quoting: a path with a space or a character the shell gives a meaning to goes in
# double quotes, inside which " ` $ and \ take a backslash; the entry's string escapes then
# double every backslash, and % is written %% (a single one starts a field code).
set(GLIMMER_EXEC "${GLIMMER_BINDIR}/glimmer")
if(GLIMMER_EXEC MATCHES "[ \t\n\"'\\\\<>~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" GLIMMER_EXEC "${GLIMMER_EXEC}")
  set(GLIMMER_EXEC "\"${GLIMMER_EXEC}\"")
endif()
string(REPLACE "\\" "\\\\" GLIMMER_EXEC "${GLIMMER_EXEC}")
string(REPLACE "%" "%%" GLIMMER_EXEC "${GLIMMER_EXEC}")

# Written in the build tree under a name of its own for this install and removed after, so
# that installs into other prefixes at the same time (the install tests run side by side)
# each put their own in place.
get_filename_component(name "${GLIMMER_ENTRY_IN}" NAME_WLE)
string(RANDOM LENGTH 16 own)
set(entry "${GLIMMER_ENTRY_DIR}/${name}.${own}")
configure_file("${GLIMMER_ENTRY_IN}" "${entry}" @ONLY)
file(INSTALL "${entry}" DESTINATION "${GLIMMER_APPLICATIONS_DIR}" RENAME "${name}")
file(REMOVE "${entry}")
