// Terms handed over in the address (the page menu's "Search for") are searched for at once.
const terms = new URLSearchParams(location.search).get('q');
if (terms) {
    const box = document.querySelector('form.search input[name=q]');
    box.value = terms;
    box.form.submit();
}
