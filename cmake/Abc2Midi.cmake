# Scores are kept as ABC text and turned into MIDI files at build time.
find_program(ABC2MIDI abc2midi REQUIRED)

# abc_to_midi(SCORE MIDI) adds the rule that makes MIDI from SCORE.
function(abc_to_midi score midi)
  get_filename_component(name ${score} NAME)
  get_filename_component(dir ${midi} DIRECTORY)
  add_custom_command(
    OUTPUT ${midi}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${ABC2MIDI} ${score} -o ${midi} -silent
    DEPENDS ${score}
    COMMENT "Converting ${name} to MIDI"
    VERBATIM)
endfunction()
