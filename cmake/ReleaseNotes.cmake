# From CHANGELOG.md and LICENSE, at configure time:
#   MISTRADA_CHANGELOG_GZ  the Debian changelog (changelog.gz), gzipped by the build
#   MISTRADA_METAINFO      the AppStream metadata with one <release> per release
#   MISTRADA_COPYRIGHT     the machine-readable copyright file with the licence
# The newest release must be the project's version: one place for it.

set(changelog_md ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${changelog_md} ${CMAKE_SOURCE_DIR}/LICENSE
  ${CMAKE_SOURCE_DIR}/packaging/mistrada3.metainfo.xml.in ${CMAKE_SOURCE_DIR}/packaging/copyright.in)

# The day of the week of a date, for the changelog's RFC 5322 dates.
function(mistrada_weekday variable year month day)
  # Zeller's congruence with January and February as months 13 and 14.
  math(EXPR m "${month}")
  math(EXPR y "${year}")
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR h "(${day} + (13 * (${m} + 1)) / 5 + ${y} % 100 + (${y} % 100) / 4 + (${y} / 100) / 4 + 5 * (${y} / 100)) % 7")
  set(names Sat Sun Mon Tue Wed Thu Fri)
  list(GET names ${h} name)
  set(${variable} ${name} PARENT_SCOPE)
endfunction()

function(mistrada_xml_text variable text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Reads the releases: "## VERSION (YYYY-MM-DD)", then "- " points whose
# continuation lines start with two blanks.
file(STRINGS ${changelog_md} changelog_lines ENCODING UTF-8)
set(debian_changelog "")
set(metainfo_releases "")
set(release_version "")
set(newest_version "")
set(newest_epoch "")
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

macro(mistrada_close_release)
  if(release_version)
    if(point)
      mistrada_xml_text(point_xml "${point}")
      string(APPEND metainfo_releases "          <li>${point_xml}</li>\n")
      set(point "")
    endif()
    string(APPEND metainfo_releases "        </ul>\n      </description>\n    </release>\n")
    string(APPEND debian_changelog "\n -- ${MISTRADA_MAINTAINER}  ${release_date}\n")
  endif()
endmacro()

set(point "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    set(version ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    set(month ${CMAKE_MATCH_3})
    set(day ${CMAKE_MATCH_4})
    mistrada_close_release()
    if(debian_changelog)
      string(APPEND debian_changelog "\n")
    endif()
    set(release_version ${version})
    mistrada_weekday(weekday ${year} ${month} ${day})
    math(EXPR month_index "${month} - 1")
    list(GET month_names ${month_index} month_name)
    set(release_date "${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000")
    if(NOT newest_version)
      set(newest_version ${version})
      # For reproducible manual pages and archives: the newest release's day.
      set(newest_date ${year}-${month}-${day})
    endif()
    string(APPEND debian_changelog "mistrada3 (${version}) unstable; urgency=medium\n\n")
    string(APPEND metainfo_releases
      "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n      <description>\n        <ul>\n")
  elseif(line MATCHES "^- (.*)$")
    if(NOT release_version)
      message(FATAL_ERROR "CHANGELOG.md: a point before the first release heading: ${line}")
    endif()
    if(point)
      mistrada_xml_text(point_xml "${point}")
      string(APPEND metainfo_releases "          <li>${point_xml}</li>\n")
    endif()
    set(point "${CMAKE_MATCH_1}")
    string(APPEND debian_changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  (.*)$" AND point)
    string(APPEND point " ${CMAKE_MATCH_1}")
    string(APPEND debian_changelog "    ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^##")
    message(FATAL_ERROR "CHANGELOG.md: a release heading is \"## VERSION (YYYY-MM-DD)\", not: ${line}")
  endif()
  string(LENGTH "${line}" columns)
  if(columns GREATER 78)
    message(FATAL_ERROR "CHANGELOG.md: a line longer than 78 columns: ${line}")
  endif()
endforeach()
mistrada_close_release()

if(NOT newest_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is '${newest_version}', "
    "but CMakeLists.txt's project version is '${PROJECT_VERSION}': add the release to CHANGELOG.md")
endif()
set(MISTRADA_RELEASE_DATE ${newest_date})

set(notes ${CMAKE_BINARY_DIR}/packaging)
file(WRITE ${notes}/changelog "${debian_changelog}")
# -n: no name or time stamp in the archive, so two builds give one file.
set(MISTRADA_CHANGELOG_GZ ${notes}/changelog.gz)
add_custom_command(OUTPUT ${MISTRADA_CHANGELOG_GZ}
  COMMAND gzip -9nc ${notes}/changelog > ${MISTRADA_CHANGELOG_GZ}
  DEPENDS ${notes}/changelog ${changelog_md}
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${MISTRADA_CHANGELOG_GZ})

set(MISTRADA_RELEASES "${metainfo_releases}")
mistrada_xml_text(MISTRADA_HOMEPAGE_XML "${MISTRADA_HOMEPAGE}")
mistrada_xml_text(MISTRADA_BUGTRACKER_XML "${MISTRADA_BUGTRACKER}")
mistrada_xml_text(MISTRADA_CONTACT_XML "${MISTRADA_CONTACT}")
set(MISTRADA_METAINFO ${notes}/mistrada3.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/mistrada3.metainfo.xml.in ${MISTRADA_METAINFO} @ONLY)

# The copyright file carries the licence's own text, each line indented and
# each blank line a lone dot.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE licence_lines ENCODING UTF-8)
set(MISTRADA_LICENCE_TEXT "")
set(in_text FALSE)
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Permission is hereby granted")
    set(in_text TRUE)
  endif()
  if(NOT in_text)
    continue()
  endif()
  if(line STREQUAL "")
    string(APPEND MISTRADA_LICENCE_TEXT " .\n")
  else()
    string(APPEND MISTRADA_LICENCE_TEXT " ${line}\n")
  endif()
endforeach()
if(NOT in_text)
  message(FATAL_ERROR "LICENSE: no \"Permission is hereby granted\" paragraph")
endif()
set(MISTRADA_COPYRIGHT ${notes}/copyright)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${MISTRADA_COPYRIGHT} @ONLY)
