# bash completion for quietquill-cli: its commands, then file names.
_quietquill_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local commands="scan clean restore report batch extract rules session"
  if [ "$COMP_CWORD" -eq 1 ]; then
    mapfile -t COMPREPLY < <(compgen -W "$commands --help --version" -- "$cur")
    return
  fi
  case ${COMP_WORDS[1]} in
    rules)
      if [ "$COMP_CWORD" -eq 2 ]; then
        mapfile -t COMPREPLY < <(compgen -W "check" -- "$cur")
        return
      fi
      ;;
    session)
      if [ "$COMP_CWORD" -eq 2 ]; then
        mapfile -t COMPREPLY < <(compgen -W "seal open" -- "$cur")
        return
      fi
      ;;
  esac
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -o filenames -F _quietquill_cli quietquill-cli
